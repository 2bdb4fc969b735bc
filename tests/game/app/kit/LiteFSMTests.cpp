/*
 * Pins down when a state machine applies requests and in which order it calls its states.
 * Recording callbacks turn each enter, update and exit into a line of text, and the tests compare
 * those lines, the current state and the pending name. A named request waits for the next Update,
 * which then makes the transition without also updating the new state, whereas "None" exits at
 * once. Locking turns away new requests but leaves a pending one alive. The later tests cover
 * subclassed states, whose overrides replace the callbacks' hooks, and the typed parameters.
 */
#include "game/app/kit/LiteFSM.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// A machine with "running", "jumping" and "" whose callbacks write what they see.
class LiteFSMTest : public ::testing::Test {
protected:
    // The state with the empty name is there to show that "" is a real name, distinct from "None",
    // which stands for no state or no request.
    LiteFSMTest() {
        for (const char* name : {"running", "jumping", ""}) {
            fsm.Add(
                name, [this](LiteFSMState& s) { Record("enter", s); },
                [this](LiteFSMState& s) { Record("update", s); },
                [this](LiteFSMState& s) { Record("exit", s); });
        }
    }

    // Writes only the fields that matter for each kind of call, so an enter line proves the reset
    // time and previous name, and an update line the running totals.
    void Record(const char* what, const LiteFSMState& s) {
        std::ostringstream line;
        line << what << " '" << s.Name << "'";
        if (std::string(what) == "enter") line << " from '" << s.LastState << "' t=" << s.TickTime;
        if (std::string(what) == "update")
            line << " t=" << s.TickTime << " dt=" << s.DeltaTime << " n=" << s.LoopTimes;
        events.push_back(line.str());
    }

    // The marker for no current state can't be an empty string, since that is the name of one of
    // the states.
    std::string CurName() const { return fsm.CurState() ? fsm.CurState()->Name : "<none>"; }

    LiteFSM fsm;
    std::vector<std::string> events;
};

// The steps share one machine, so their order matters: each starts from what the ones before left
// behind. For example, running reaches t=1 and n=3 through updates of 0.25, 0.5 and 0.25, and
// entering it again starts both from zero.
TEST_F(LiteFSMTest, RequestsAndAdvancesFollowTheMachineRules) {
    enum class Op { Request, Update, Lock, Unlock };
    struct Step {
        const char* why;
        Op op;
        const char* name;  // for Request
        float dt;          // for Update, seconds
        // Callback lines caused by this step alone; empty means that no callback may run.
        std::vector<std::string> expected;
        const char* cur;
        // The pending request after the step. "None" means nothing is pending, while "" is a
        // pending request for the state of that name.
        const char* next;
    };
    // Steps are dyadic fractions so the sums print exactly.
    const Step steps[] = {
        {"a fresh machine does nothing", Op::Update, "", 0.25f, {}, "<none>", "None"},
        {"a request waits for the next update", Op::Request, "running", 0, {}, "<none>", "running"},
        {"the transition frame only enters",
         Op::Update,
         "",
         0.25f,
         {"enter 'running' from 'None' t=0"},
         "running",
         "None"},
        {"first update counts its own step once",
         Op::Update,
         "",
         0.25f,
         {"update 'running' t=0.25 dt=0.25 n=1"},
         "running",
         "None"},
        {"time and loops add up",
         Op::Update,
         "",
         0.5f,
         {"update 'running' t=0.75 dt=0.5 n=2"},
         "running",
         "None"},
        {"request another state", Op::Request, "jumping", 0, {}, "running", "jumping"},
        {"asking for the running state cancels it", Op::Request, "running", 0, {}, "running", "None"},
        {"so the next update just updates",
         Op::Update,
         "",
         0.25f,
         {"update 'running' t=1 dt=0.25 n=3"},
         "running",
         "None"},
        {"of several requests", Op::Request, "", 0, {}, "running", ""},
        {"the last one counts", Op::Request, "jumping", 0, {}, "running", "jumping"},
        {"exit, then enter with the previous name",
         Op::Update,
         "",
         0.25f,
         {"exit 'running'", "enter 'jumping' from 'running' t=0"},
         "jumping",
         "None"},
        {"jumping runs", Op::Update, "", 0.5f, {"update 'jumping' t=0.5 dt=0.5 n=1"}, "jumping", "None"},
        {"back to running", Op::Request, "running", 0, {}, "jumping", "running"},
        {"re-entry",
         Op::Update,
         "",
         0.25f,
         {"exit 'jumping'", "enter 'running' from 'jumping' t=0"},
         "running",
         "None"},
        {"re-entry restarts time and loops",
         Op::Update,
         "",
         0.25f,
         {"update 'running' t=0.25 dt=0.25 n=1"},
         "running",
         "None"},
        {"lock", Op::Lock, "", 0, {}, "running", "None"},
        {"locked: a name is ignored", Op::Request, "jumping", 0, {}, "running", "None"},
        {"locked: None is ignored too", Op::Request, "None", 0, {}, "running", "None"},
        {"locked: updates still run",
         Op::Update,
         "",
         0.25f,
         {"update 'running' t=0.5 dt=0.25 n=2"},
         "running",
         "None"},
        {"unlock", Op::Unlock, "", 0, {}, "running", "None"},
        {"None exits at once, with no enter", Op::Request, "None", 0, {"exit 'running'"}, "<none>", "None"},
        {"and the next update does nothing", Op::Update, "", 0.25f, {}, "<none>", "None"},
        {"the empty name is an ordinary request", Op::Request, "", 0, {}, "<none>", ""},
        {"for a state named ''", Op::Update, "", 0.25f, {"enter '' from 'None' t=0"}, "", "None"},
        {"a request made before locking", Op::Request, "running", 0, {}, "", "running"},
        {"lock again", Op::Lock, "", 0, {}, "", "running"},
        {"is still applied while locked",
         Op::Update,
         "",
         0.25f,
         {"exit ''", "enter 'running' from '' t=0"},
         "running",
         "None"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        // Cleared before the operation and not just before updates, because a request for "None"
        // runs the exit inside setNextState.
        events.clear();
        switch (step.op) {
        case Op::Request:
            fsm.setNextState(step.name);
            break;
        case Op::Update:
            fsm.Update(step.dt);
            break;
        case Op::Lock:
            fsm.StateLocked = true;
            break;
        case Op::Unlock:
            fsm.StateLocked = false;
            break;
        }
        EXPECT_EQ(events, step.expected);
        EXPECT_EQ(CurName(), step.cur);
        // Checked after every step, so a request that should have been ignored, cancelled or used
        // up shows here even if it caused no callback.
        EXPECT_EQ(fsm.NextState(), step.next);
    }
}

TEST_F(LiteFSMTest, RequestsFromCallbacksTakeEffectAsTheRulesSay) {
    LiteFSMState* running = fsm.CurState();
    EXPECT_EQ(running, nullptr);
    fsm.setNextState("running");
    // This Update only enters the state, which makes its pointer available for adding handlers
    // below.
    fsm.Update(0.25f);
    running = fsm.CurState();
    ASSERT_NE(running, nullptr);

    // From an update: applied at the next Update, and the old state gets no update in between.
    const EventToken fromUpdate =
        running->OnUpdate.Add([this](LiteFSMState&) { fsm.setNextState("jumping"); });
    fsm.Update(0.25f);
    // Removed so that the later return to running doesn't ask for jumping again from its own
    // update.
    running->OnUpdate.Remove(fromUpdate);
    EXPECT_EQ(CurName(), "running");
    events.clear();
    fsm.Update(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"exit 'running'", "enter 'jumping' from 'running' t=0"}));

    // From inside a transition's exit: the requested name was taken first, and this is overwritten.
    LiteFSMState* jumping = fsm.CurState();
    jumping->OnExit.Add([this](LiteFSMState&) { fsm.setNextState(""); });
    // Leaving jumping fires the handler above, which asks for "" in the middle of the transition.
    // The machine still enters running and ends with nothing pending.
    fsm.setNextState("running");
    fsm.Update(0.25f);
    EXPECT_EQ(CurName(), "running");
    EXPECT_EQ(fsm.NextState(), "None");
    events.clear();
    // A further Update proves that the "" request is gone for good: running is updated, not left.
    fsm.Update(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"update 'running' t=0.25 dt=0.25 n=1"}));

    // "None" from inside an update leaves no current state; the machine must not touch it afterwards.
    running->OnUpdate.Add([this](LiteFSMState&) { fsm.setNextState("None"); });
    events.clear();
    fsm.Update(0.25f);
    // The fixture's recorder was added first, so the update line comes before the handler's
    // request, and the exit follows within the same Update.
    EXPECT_EQ(events, (std::vector<std::string>{"update 'running' t=0.5 dt=0.25 n=2", "exit 'running'"}));
    EXPECT_EQ(fsm.CurState(), nullptr);
}

TEST_F(LiteFSMTest, UnknownRequestIsDroppedWithOneErrorAndTheFrameGoesOn) {
    fsm.setNextState("running");
    fsm.Update(0.25f);
    LogCapture log;
    events.clear();
    fsm.setNextState("Running");  // names are case-sensitive
    // One Update does both: it reports and drops the unknown name, then updates the running state
    // as if nothing had been asked.
    fsm.Update(0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("\"Running\""));
    EXPECT_EQ(fsm.NextState(), "None");
    EXPECT_EQ(events, (std::vector<std::string>{"update 'running' t=0.25 dt=0.25 n=1"}));
    fsm.Update(0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the request is gone, not retried";
}

TEST_F(LiteFSMTest, AddingATakenNameFailsAndKeepsTheFirstState) {
    // The impostor callback would betray itself in the events if the failed Add had replaced or
    // extended the existing state.
    EXPECT_THROW(fsm.Add(
                     "running", nullptr, [this](LiteFSMState&) { events.push_back("impostor"); }, nullptr),
                 std::invalid_argument);
    fsm.setNextState("running");
    fsm.Update(0.25f);
    // The first Update only enters, so a second is needed to make the original update callback
    // write its line.
    fsm.Update(0.25f);
    EXPECT_EQ(events.back(), "update 'running' t=0.25 dt=0.25 n=1");
}

TEST_F(LiteFSMTest, ClearDropsStatesWithoutExitAndKeepsTheRest) {
    fsm.setNextState("running");
    fsm.Update(0.25f);
    // Requested before the lock is set, since a locked machine would ignore it and there would be
    // no pending name for Clear to keep.
    fsm.setNextState("jumping");
    fsm.StateLocked = true;
    fsm.SetIntParam("laps", 3);
    events.clear();

    fsm.Clear();
    EXPECT_TRUE(events.empty()) << "no exit runs";
    EXPECT_EQ(fsm.CurState(), nullptr);
    EXPECT_EQ(fsm.NextState(), "jumping");
    EXPECT_TRUE(fsm.StateLocked);
    EXPECT_EQ(fsm.GetIntParam("laps"), 3);

    // The kept request now names nothing; the same name can be added again.
    LogCapture log;
    // "jumping" outlived the states, so this Update finds no match and logs one error; the lock
    // doesn't prevent that.
    fsm.Update(0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // Empty callbacks are accepted, and the name is free because Clear dropped the state that held
    // it.
    EXPECT_NO_THROW(fsm.Add("running", nullptr, nullptr, nullptr));
}

// A subclass replaces the hooks the machine calls.
class CountingState : public LiteFSMState {
public:
    void OnNotifyEnter() override { ++enters; }
    // The base hook isn't called, so whatever it does, including the loop count, doesn't happen
    // for this state.
    void OnNotifyUpdate() override { ++updates; }
    int enters = 0;
    int updates = 0;
};

TEST(LiteFSM, AddedStateIsNamedLinkedAndDrivenThroughItsHooks) {
    LiteFSM fsm;
    auto owned = std::make_unique<CountingState>();
    // Add takes ownership, so the pointer is kept beforehand to look at the state later; Add
    // returns this same address.
    CountingState* state = owned.get();
    EXPECT_EQ(state->Name, "None");
    EXPECT_EQ(fsm.Add("walk", std::move(owned)), state);
    EXPECT_EQ(state->Name, "walk");
    EXPECT_EQ(state->Performer, &fsm);

    fsm.setNextState("walk");
    fsm.Update(0.1f);
    fsm.Update(0.1f);
    fsm.Update(0.1f);
    EXPECT_EQ(state->enters, 1);
    // Three Updates give one enter and two updates, since the first is spent on the transition.
    EXPECT_EQ(state->updates, 2);
    EXPECT_EQ(state->LoopTimes, 0) << "the override did not count";
}

TEST(LiteFSM, ParametersStoreOverwriteAndFallBackToDefaults) {
    GameTestWorld host;
    World& world = host.world;
    LiteFSM fsm;
    EXPECT_EQ(fsm.GetIntParam("n"), 0);
    // Getting 7 here also shows that the read above didn't store its default of 0.
    EXPECT_EQ(fsm.GetIntParam("n", 7), 7);
    EXPECT_EQ(fsm.SetIntParam("n", 2), 2);
    EXPECT_EQ(fsm.SetIntParam("n", 5), 5);
    EXPECT_EQ(fsm.GetIntParam("n", 7), 5);

    EXPECT_EQ(fsm.GetFloatParam("f"), 0.0f);
    EXPECT_EQ(fsm.SetFloatParam("f", 1.5f), 1.5f);
    EXPECT_EQ(fsm.GetFloatParam("f"), 1.5f);

    EXPECT_EQ(fsm.GetLongParam("l"), 0);
    // 2^40 doesn't fit in 32 bits, so a value narrowed on the way in or out would be caught.
    EXPECT_EQ(fsm.SetLongParam("l", int64_t(1) << 40), int64_t(1) << 40);
    EXPECT_EQ(fsm.GetLongParam("l"), int64_t(1) << 40);

    EXPECT_FALSE(fsm.GetBoolParam("b"));
    EXPECT_TRUE(fsm.GetBoolParam("b", true));
    fsm.SetBoolParam("b", true);
    EXPECT_TRUE(fsm.GetBoolParam("b"));

    EXPECT_EQ(fsm.GetStringParam("s"), "");
    EXPECT_EQ(fsm.GetStringParam("s", "x"), "x");
    EXPECT_EQ(fsm.SetStringParam("s", "road"), "road");
    EXPECT_EQ(fsm.GetStringParam("s", "x"), "road");

    EXPECT_EQ(fsm.GetVec3Param("v"), Vec3());
    EXPECT_EQ(fsm.GetVec3Param("v", Vec3(1, 2, 3)), Vec3(1, 2, 3));
    fsm.SetVec3Param("v", Vec3(0, 1, 0));
    EXPECT_EQ(fsm.GetVec3Param("v"), Vec3(0, 1, 0));

    EXPECT_FALSE(fsm.GetObjParam("o"));
    SceneObject* target = world.CreateObject("Target");
    // The default comes back although nothing is stored under the name yet; the next line stores
    // it.
    EXPECT_EQ(fsm.GetObjParam("o", target).Get(), target);
    EXPECT_EQ(fsm.SetObjParam("o", target).Get(), target);
    // The parameter still refers to the object when it is destroyed, so the read must notice the
    // loss and not return a dangling pointer.
    world.DestroyImmediate(target);
    EXPECT_FALSE(fsm.GetObjParam("o")) << "a destroyed object reads as none";
}

}  // namespace

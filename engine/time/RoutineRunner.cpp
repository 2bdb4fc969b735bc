/*
 * Runs coroutines for components, each as an Entry that holds the root of a chain of nested
 * frames. An awaiter records in the promise what the routine waits for; Resume visits the entries
 * in each pass, and Step resumes the innermost frame once IsReady agrees. Stopping only sets a
 * flag: Sweep, called when mDepth is back at 0, takes stopped entries out, and Release destroys
 * their frames.
 */
#include "engine/time/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

void RoutineAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    RoutinePromise& p = h.promise();
    const Clock& clock = World::Current().clock();
    p.wait = wait;
    // IsReady compares this with the current frame, so even a wait of 0 seconds lasts until a
    // later frame.
    p.frame = clock.frameCount();
    switch (wait) {
    case RoutineWait::ScaledTime:
        p.until = clock.timeExact() + seconds;
        break;
    case RoutineWait::RealTime:
        p.until = clock.realtimeSinceStartup() + seconds;
        break;
    case RoutineWait::Condition:
        p.condition = std::move(condition);
        break;
    default:
        break;
    }
}

RoutineRunner::~RoutineRunner() {
    Clear();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.object().activeInHierarchy()) {
        Log::Warning("[Routine] \"{}\" is inactive; routine not started", owner.name());
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = mNextId++;
    entry->root = routine.Release();
    entry->owner = Ref<Component>(&owner);
    entry->ownerId = owner.instanceId();
    ++owner.mRoutineCount;
    // The vector holds pointers, so this reference survives when the routine starts others and
    // mEntries grows.
    Entry& e = *entry;
    mEntries.push_back(std::move(entry));
    // Copied before Step, because a routine that ends without waiting is swept below and its Entry
    // is gone by the return.
    const RoutineHandle handle{e.id};
    // While the depth is above 0, a Stop from inside the routine can't sweep away the entry being
    // stepped.
    ++mDepth;
    Step(e, Pass::Frame);  // runs at once until its first wait
    --mDepth;
    if (mDepth == 0) Sweep();
    return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : mEntries)
        if (e->id == handle.id) e->stopped = true;
    if (mDepth == 0) Sweep();
}

void RoutineRunner::StopAll(Component& owner) {
    const int id = owner.instanceId();
    for (auto& e : mEntries)
        if (e->ownerId == id) e->stopped = true;
    if (mDepth == 0) Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const auto& e : mEntries)
        if (e->id == handle.id) return !e->stopped;
    return false;
}

void RoutineRunner::ResumeFrame() {
    Resume(Pass::Frame);
}
void RoutineRunner::ResumeFixedStep() {
    Resume(Pass::FixedStep);
}
void RoutineRunner::ResumeEndOfFrame() {
    Resume(Pass::EndOfFrame);
}

void RoutineRunner::Resume(Pass pass) {
    ++mDepth;
    const size_t count = mEntries.size();  // routines started meanwhile have already run their first part
    // Indexes stay valid because Sweep is held back during the pass and new entries go at the end.
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *mEntries[i];
        if (e.stopped) continue;
        if (!e.owner) {
            e.stopped = true;
            continue;
        }
        Step(e, pass);
    }
    --mDepth;
    if (mDepth == 0) Sweep();
}

bool RoutineRunner::IsReady(const RoutinePromise& p, Pass pass) const {
    // Accepted in every pass, so a fresh child or a parent whose child has ended needn't wait for
    // a particular one.
    if (p.wait == RoutineWait::Ready) return true;
    if (pass == Pass::FixedStep) return p.wait == RoutineWait::FixedStep;
    if (pass == Pass::EndOfFrame) return p.wait == RoutineWait::EndOfFrame;
    const Clock& clock = World::Current().clock();
    if (clock.frameCount() <= p.frame) return false;  // never in the frame it suspended
    switch (p.wait) {
    case RoutineWait::Frame:
        return true;
    case RoutineWait::ScaledTime:
        return clock.timeExact() >= p.until;
    case RoutineWait::RealTime:
        return clock.realtimeSinceStartup() >= p.until;
    case RoutineWait::Condition:
        return p.condition && p.condition();
    default:
        return false;
    }
}

void RoutineRunner::Step(Entry& e, Pass pass) {
    for (;;) {
        if (e.stopped) return;
        // Only the innermost frame can go on; those above it are suspended until their child
        // finishes.
        Routine::Handle leaf = e.root;
        while (leaf.promise().child)
            leaf = leaf.promise().child;
        bool ready = false;
        try {
            ready = IsReady(leaf.promise(), pass);
        } catch (const std::exception& ex) {
            Log::Error("[Routine] wait condition on \"{}\" threw: {}", e.owner ? e.owner->name() : "?",
                       ex.what());
            e.stopped = true;
            return;
        }
        if (!ready) return;
        leaf.promise().condition = nullptr;
        // Keeps Sweep from destroying a frame that is still executing.
        e.running = true;
        leaf.resume();
        e.running = false;
        // The promise has caught the exception; it is rethrown here just to read its message. An
        // error in a child ends the whole chain, and the awaiting parent isn't resumed.
        if (leaf.promise().error) {
            try {
                std::rethrow_exception(leaf.promise().error);
            } catch (const std::exception& ex) {
                Log::Error("[Routine] routine on \"{}\" threw: {}", e.owner ? e.owner->name() : "?",
                           ex.what());
            } catch (...) {
                Log::Error("[Routine] routine on \"{}\" threw a non-standard exception",
                           e.owner ? e.owner->name() : "?");
            }
            e.stopped = true;
            return;
        }
        // The code just resumed may have stopped this routine or destroyed its owner.
        if (e.stopped || !e.owner) {
            e.stopped = true;
            return;
        }
        if (leaf.done()) {
            if (leaf == e.root) {
                e.stopped = true;
                return;
            }
            Routine::Handle parent = leaf.promise().parent;
            // Unlinked before the child is destroyed, or Release would later follow a dangling
            // handle.
            parent.promise().child = {};
            parent.promise().wait = RoutineWait::Ready;
            leaf.destroy();
            continue;  // the parent goes on in the same pass
        }
        // The await has linked a child, so the next turn finds it as the new leaf.
        if (leaf.promise().wait == RoutineWait::Child) continue;  // run the new child at once
        return;
    }
}

void RoutineRunner::Release(Entry& e) {
    // Innermost first: each frame owns only its locals, not its child.
    std::vector<Routine::Handle> chain;
    // The links live in the promises, which die with their frames, so the whole chain is gathered
    // before the first destroy.
    for (Routine::Handle h = e.root; h; h = h.promise().child)
        chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        it->destroy();
    e.root = {};
    if (Component* owner = e.owner.Get()) --owner->mRoutineCount;
}

void RoutineRunner::Sweep() {
    std::vector<std::unique_ptr<Entry>> done;
    std::erase_if(mEntries, [&](std::unique_ptr<Entry>& e) {
        // A stopped entry that is still running stays for a later sweep.
        if (!e->stopped || e->running) return false;
        done.push_back(std::move(e));
        return true;
    });
    // Destroying frames runs destructors that may stop or start routines: do it after the erase.
    for (auto& e : done)
        Release(*e);
}

void RoutineRunner::Clear() {
    for (auto& e : mEntries)
        e->stopped = true;
    std::vector<std::unique_ptr<Entry>> all;
    // Emptying mEntries first lets destructors run below call Stop or Start without touching the
    // list being walked.
    all.swap(mEntries);
    for (auto& e : all)
        Release(*e);
}

// A race-sized frame drawn by the engine's GL backend against a plain GL loop that draws the
// same meshes in the same run: the road, scenery, ten vehicles with riders, trails and
// particles, seen by one chase camera through the curved-world bend. Needs a display:
// scripts/bench.sh runs it under Xvfb when there is none.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ViewCulling.h"
#include "engine/render/WorldBend.h"
#include "support/RatioReporter.h"

namespace {

// Times one race scene drawn in two ways in the same process: through the engine's graphics
// service, and through a hand-written GL loop replaying the meshes the engine would draw. Race
// builds the scene and its camera. PlainLoop takes a snapshot of a finished Race, with its culled
// meshes, matrices, colours and bend, and its Frame then works from that snapshot alone. The order
// is therefore GL context, Race, PlainLoop, Frame. Both benchmarks share one context and wait for
// the GPU in each iteration, and main hands their names over for the ratio.
constexpr int sWidth = 540, sHeight = 960;  // pixels, the window's size

// Owns SDL, a window and a GL 3.3 core context. Any failed step leaves ok false, and the
// destructor copes with a half-built object by testing each handle, deleting the GL context before
// the window it belongs to.
struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool ok = false;
    Context() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        // The attributes must be set before the window is created, because SDL uses them to choose
        // the window's pixel format.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window =
            SDL_CreateWindow("render bench", 0, 0, sWidth, sHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return;
        gl = SDL_GL_CreateContext(window);
        ok = gl && SDL_GL_MakeCurrent(window, gl) == 0;
        // With an interval of 0 a buffer swap does not wait for the display's refresh, which would
        // otherwise swamp the cost of drawing.
        SDL_GL_SetSwapInterval(0);
    }
    ~Context() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Built on the first call and kept until the program exits, so both benchmarks use the same
// context and it outlives the Race objects local to them. A failed start is not retried: ok stays
// false for the later benchmark too.
Context& GlContext() {
    static Context context;
    return context;
}

// Position and scale are local to the parent and are set after parenting, so they hold whatever
// SetParent leaves behind. The material is shared, not copied per part: a change to one colour
// shows on all the parts using it.
SceneObject* Part(World& world, PrimitiveType type, Transform* parent, Vec3 at, Vec3 scale,
                  const std::shared_ptr<Material>& material) {
    SceneObject* o = MeshPrimitives::CreateObject(world, type);
    o->transform().SetParent(parent, false);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(scale);
    o->GetComponent<MeshRenderer>()->setSharedMaterial(material);
    return o;
}

// The race: 3 km of road in 300 segments with kerbs, 120 pieces of scenery, ten vehicles of
// seven parts each with a trail, and three particle effects.
struct Race {
    // Must stay declared before graphics: members are initialised in declaration order, and the
    // reference is fetched from this world.
    World world;
    Graphics& graphics;
    Camera* camera = nullptr;

    Race() : graphics(world.Service<Graphics>()) {
        graphics.SetBackend(std::make_unique<GlBackend>());
        graphics.SetScreenSize(sWidth, sHeight);
        // The bend is stored in the graphics globals, and PlainLoop reads it back from there, so
        // changing it here changes both sides of the comparison.
        graphics.globals().SetFloat(WorldBend::sGlobalX, 0.12f);
        graphics.globals().SetFloat(WorldBend::sGlobalY, -14.0f);
        SceneObject* cam = world.CreateObject("MainCamera");
        cam->transform().setPosition({0, 4, -8});
        cam->transform().setEulerAngles({12, 0, 0});
        camera = cam->AddComponent<Camera>();
        // The road runs to z = 2990 but the far plane is 400 from a camera at z = -8, so roughly
        // the first 40 of the 300 segments are in range. The rest is there to give culling work to
        // do.
        camera->setFarClipPlane(400);
        SceneObject* sun = world.CreateObject("Sun");
        sun->transform().setEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();

        const auto curved = graphics.FindShader("Custom/Curved Diffuse");
        auto material = [&](Color c, const std::shared_ptr<Shader>& shader) {
            auto m = std::make_shared<Material>(shader);
            m->setColor(c);
            return m;
        };
        const std::shared_ptr<Material> road[3] = {material({0.3f, 0.3f, 0.35f, 1}, curved),
                                                   material({0.35f, 0.35f, 0.4f, 1}, curved),
                                                   material({0.9f, 0.9f, 0.9f, 1}, curved)};
        SceneObject* track = world.CreateObject("Road");
        for (int i = 0; i < 300; ++i) {
            const float z = 10.0f * float(i);
            Part(world, PrimitiveType::Cube, &track->transform(), {0, -0.1f, z}, {8, 0.2f, 10}, road[i % 2]);
            // Every third segment gets a kerb, 100 in all. As i steps by 3 its parity flips, so
            // the sides alternate: i = 0 gives x = -4.2, i = 3 gives 4.2, i = 6 gives -4.2 again.
            if (i % 3 == 0)
                Part(world, PrimitiveType::Cube, &track->transform(), {(i % 2 ? 4.2f : -4.2f), 0.2f, z},
                     {0.4f, 0.4f, 10}, road[2]);
        }
        const auto tree = material({0.2f, 0.6f, 0.25f, 1}, curved);
        // Sides change every two pieces while shapes change every piece, so each side gets both
        // shapes: i = 0 and 1 are a sphere and a cylinder on the left, 2 and 3 the same on the
        // right.
        for (int i = 0; i < 120; ++i)
            Part(world, i % 2 ? PrimitiveType::Cylinder : PrimitiveType::Sphere, &track->transform(),
                 {(i % 4 < 2 ? -9.0f : 9.0f), 1.5f, 25.0f * float(i)}, {2, 3, 2}, tree);

        const auto bike = material({0.8f, 0.1f, 0.1f, 1}, curved),
                   tyre = material({0.1f, 0.1f, 0.1f, 1}, curved),
                   rider = material({0.2f, 0.3f, 0.8f, 1}, curved),
                   skin = material({0.9f, 0.7f, 0.6f, 1}, curved);
        const auto trail = material({1, 0.8f, 0.3f, 0.6f}, graphics.FindShader("Particles/Alpha Blended"));
        for (int v = 0; v < 10; ++v) {
            SceneObject* root = world.CreateObject("Vehicle");
            // Three lanes at x = -2.5, 0 and 2.5, with 9 units between successive vehicles: z runs
            // from 6 to 87, well inside the far plane.
            root->transform().setPosition({float(v % 3) * 2.5f - 2.5f, 0, 6.0f + 9.0f * float(v)});
            Transform* t = &root->transform();
            Part(world, PrimitiveType::Cube, t, {0, 0.6f, 0}, {0.5f, 0.5f, 1.8f}, bike);
            Part(world, PrimitiveType::Cylinder, t, {0, 0.35f, 0.7f}, {0.7f, 0.1f, 0.7f}, tyre);
            Part(world, PrimitiveType::Cylinder, t, {0, 0.35f, -0.7f}, {0.7f, 0.1f, 0.7f}, tyre);
            Part(world, PrimitiveType::Capsule, t, {0, 1.3f, 0}, {0.5f, 0.5f, 0.5f}, rider);
            Part(world, PrimitiveType::Sphere, t, {0, 1.95f, 0.1f}, {0.3f, 0.3f, 0.3f}, skin);
            Part(world, PrimitiveType::Capsule, t, {0.3f, 1.4f, 0.3f}, {0.15f, 0.3f, 0.15f}, rider);
            Part(world, PrimitiveType::Capsule, t, {-0.3f, 1.4f, 0.3f}, {0.15f, 0.3f, 0.15f}, rider);
            SceneObject* streak = world.CreateObject("trail", t);
            auto* line = streak->AddComponent<LineRenderer>();
            line->setSharedMaterial(trail);
            // Points start from the vehicle's world position, although the trail object is its
            // child. The 20 points weave sideways by up to 0.3 and reach 9.5 units behind the
            // vehicle.
            for (int k = 0; k < 20; ++k)
                line->AddPosition(root->transform().position() +
                                  Vec3(0.3f * std::sin(float(k)), 0.4f, -0.5f * float(k)));
        }
        const auto spark = material({1, 0.6f, 0.2f, 1}, graphics.FindShader("Particles/Additive"));
        for (int e = 0; e < 3; ++e) {
            SceneObject* fx = world.CreateObject("Sparks");
            fx->transform().setPosition({float(e) - 1.0f, 0.5f, 10.0f + 20.0f * float(e)});
            auto* ps = fx->AddComponent<ParticleSystem>();
            // The particles come from the explicit Emit below, not from playing on start; the
            // burst of 150 stays under the cap of 200.
            ps->playOnAwake = false;
            ps->shape = ParticleShape::Sphere;
            ps->shapeRadius = 1.5f;
            ps->maxParticles = 200;
            ps->setSharedMaterial(spark);
            ps->Emit(150);
        }
        // The world is stepped just this once. The benchmarks only render afterwards, so the scene
        // does not move between iterations.
        world.RunFrame(1.0 / 60.0);  // everything enabled and registered
    }

    // The unchecked cast holds because the constructor installs a GlBackend. Installing another
    // backend type on this Race would make it undefined behaviour.
    GlBackend& backend() { return static_cast<GlBackend&>(graphics.backend()); }
};

// The floor: what the engine drew, as plain GL. Each mesh is uploaded once (the camera-facing
// ones are streamed again every frame), then drawn in a fixed order with its program, the
// camera's values set once per program and frame, and its model matrix and colour per draw.
struct PlainLoop {
    struct Program {
        unsigned id = 0;
        // A uniform that a program variant lacks gets location -1, and GL silently ignores writes
        // to it. That lets Frame set the same list on all three programs.
        int model, view, proj, camPos, bend, color, st, lightCount, lightPos, lightDir, lightColor, ambient;
    };
    struct Draw {
        unsigned vao, vbo, ebo;
        int count;
        std::vector<float> vertices;  // kept for streaming; empty for static meshes
        Mat4 matrix;
        Color color;
        int program;  // index into programs
        bool blend, additive, cull;
    };
    std::vector<Program> programs;
    std::vector<Draw> draws;
    unsigned white = 0;
    Mat4 view, proj;
    Vec3 eye, bend;

    // Builds one variant of the engine's own world shader. The version line has to come first in
    // GLSL, so the defines go between it and the shared source.
    Program Link(const char* defines) {
        const std::string head = std::string("#version 330 core\n") + defines;
        Program p;
        p.id = GlProgram::Link(head + GlShaderSources::sWorldVertex, head + GlShaderSources::sWorldFragment,
                               "floor");
        auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
        p.model = u("uModel"), p.view = u("uView"), p.proj = u("uProj"), p.camPos = u("uCamPos"),
        p.bend = u("uBend");
        p.color = u("uColor"), p.st = u("uMainTexST"), p.lightCount = u("uLightCount"),
        p.lightPos = u("uLightPos");
        p.lightDir = u("uLightDir"), p.lightColor = u("uLightColor"), p.ambient = u("uAmbientEquator");
        return p;
    }

    // Needs a current GL context and a Race whose world has already run its frame. The camera and
    // model matrices are copied, so later changes to the Race do not reach this loop.
    explicit PlainLoop(Race& race) {
        // The order is a contract with the indices passed to Add: 0 is bent and lit, 1 is plain, 2
        // is additive. Add also derives its additive flag from index 2.
        programs = {Link("#define BEND\n#define LIT\n#define GROUND_SHADOW\n"), Link(""),
                    Link("#define ADDITIVE\n")};
        // One opaque white texel serves all the draws, so Frame binds a texture once and never
        // switches.
        const unsigned char px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        Camera& camera = *race.camera;
        view = camera.worldToCameraMatrix();
        proj = camera.projectionMatrix();
        eye = camera.transform().position();
        bend = WorldBend::Current(race.graphics.globals());
        const ViewCulling culling(proj * view, eye, bend);
        for (Renderer* r : race.graphics.VisibleRenderers(camera)) {
            const Material* mat = r->sharedMaterial().get();
            const bool bent = mat->shader()->bends();
            // A bent mesh appears away from where its bounds place it, so it needs the test that
            // allows for the bend. Using the plain test for it could drop meshes that are on
            // screen, or keep ones that are not.
            if (!(bent ? culling.SeesBent(r->bounds()) : culling.Sees(r->bounds()))) continue;
            Mat4 m;
            // Fills m with the model matrix to draw with. A renderer with no geometry for this
            // camera returns null and is skipped.
            const Mesh* mesh = r->GeometryFor(camera, m);
            if (!mesh) continue;
            const ShaderProgram kind = mat->shader()->program();
            // Program and blending are chosen separately. Bending wins the program choice;
            // otherwise Additive takes program 2 and the rest program 1. Blending depends on the
            // shader kind alone, so an unbent Particle material is program 1 with blending on.
            Add(*mesh, m, mat->color(),
                bent                              ? 0
                : kind == ShaderProgram::Additive ? 2
                                                  : 1,
                kind == ShaderProgram::Additive || kind == ShaderProgram::Particle);
        }
        // Opaque first, as any renderer must, grouped by program and face culling so the loop
        // below changes as little state as a careful hand-written one would.
        std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
            // When just one of the two blends, a goes first exactly if b is the blended one.
            // Within a program, culled meshes precede unculled ones, and the stable sort keeps
            // full ties in the order the renderers were visited.
            if (a.blend != b.blend) return b.blend;
            if (a.program != b.program) return a.program < b.program;
            return a.cull > b.cull;
        });
    }

    // Packs a mesh into one interleaved buffer of 12 floats per vertex: position, normal, texture
    // coordinate, colour. Where a mesh has fewer normals, coordinates or colours than vertices,
    // the gaps get up, zero and white, so a single layout fits every mesh.
    void Add(const Mesh& mesh, const Mat4& m, Color color, int program, bool blend) {
        Draw d{};
        std::vector<float> data;
        const auto& v = mesh.vertices();
        for (size_t i = 0; i < v.size(); ++i) {
            const Vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vec3::Up();
            const Vec2 t = i < mesh.uv().size() ? mesh.uv()[i] : Vec2::Zero();
            const Color c = i < mesh.colors().size() ? mesh.colors()[i] : Color::White();
            data.insert(data.end(), {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
        }
        const std::vector<int> tris = mesh.triangles();
        glGenVertexArrays(1, &d.vao);
        glGenBuffers(1, &d.vbo);
        glGenBuffers(1, &d.ebo);
        glBindVertexArray(d.vao);
        glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
        // The element buffer binding is recorded in the bound vertex array, so this has to happen
        // while d.vao is bound. Frame then needs to bind only the vertex array to draw.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(tris.size() * sizeof(int)), tris.data(),
                     GL_STATIC_DRAW);
        // Component counts for attributes 0 to 3, which must add up to the stride of 12 floats.
        // The offsets come out as 0, 3, 6 and 8 floats, or 0, 12, 24 and 32 bytes in a 48-byte
        // vertex.
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (unsigned a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                                  reinterpret_cast<void*>(offset * sizeof(float)));
            offset += size_t(sizes[a]);
        }
        glBindVertexArray(0);
        d.count = int(tris.size());
        d.matrix = m;
        d.color = color;
        d.program = program;
        d.blend = blend;
        d.additive = program == 2;
        // The back faces of a closed mesh are hidden by its front, so they can be culled; an open
        // mesh may be seen from either side.
        d.cull = mesh.closed();
        // The move empties data, so it must follow the upload above. Frame takes a non-empty
        // vertices as the sign that a mesh is to be streamed.
        if (blend) d.vertices = std::move(data);  // camera-facing: rebuilt by the engine every frame
        draws.push_back(std::move(d));
    }

    void Frame() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, sWidth, sHeight);
        glEnable(GL_DEPTH_TEST);
        // Clearing depth obeys the depth mask, so writing must be on before glClear or the
        // previous frame's depth would remain.
        glDepthMask(GL_TRUE);
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white);
        glFrontFace(GL_CW);
        // The light is a set of constants, not read from the Race's sun, so changes to that light
        // do not carry over to this loop.
        const float sun[3] = {0.5f, -0.6f, 0.6f}, sunColor[3] = {1, 1, 1}, pos[4] = {0, 0, 0, 0};
        // Uniform values are kept in each program object, so these survive the program switches in
        // the draw loop below, which sets just the matrix and colour.
        for (const Program& p : programs) {
            glUseProgram(p.id);
            glUniformMatrix4fv(p.view, 1, GL_FALSE, view.Data());
            glUniformMatrix4fv(p.proj, 1, GL_FALSE, proj.Data());
            glUniform3f(p.camPos, eye.x, eye.y, eye.z);
            glUniform3f(p.bend, bend.x, bend.y, bend.z);
            glUniform1i(p.lightCount, 1);
            glUniform4fv(p.lightPos, 1, pos);
            glUniform3fv(p.lightDir, 1, sun);
            glUniform3fv(p.lightColor, 1, sunColor);
            glUniform3f(p.ambient, 0.3f, 0.3f, 0.3f);
            glUniform4f(p.st, 1, 1, 0, 0);
        }
        // No real state equals -1, so the first draw sets program, culling and blending
        // explicitly, whatever was left from before.
        int current = -1, cull = -1, blend = -1;
        for (const Draw& d : draws) {
            const Program& p = programs[size_t(d.program)];
            if (d.program != current) glUseProgram(p.id), current = d.program;
            glUniformMatrix4fv(p.model, 1, GL_FALSE, d.matrix.Data());
            glUniform4f(p.color, d.color.r, d.color.g, d.color.b, d.color.a);
            if (int(d.cull) != cull) {
                if (d.cull)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
                cull = int(d.cull);
            }
            // 0 is opaque, 1 alpha blended, 2 additive. Comparing the mode and not just d.blend
            // catches a change from alpha to additive, which needs another blend function.
            const int mode = d.blend ? (d.additive ? 2 : 1) : 0;
            if (mode != blend) {
                if (d.blend) {
                    glEnable(GL_BLEND);
                    glBlendFunc(d.additive ? GL_ONE : GL_SRC_ALPHA,
                                d.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                    // Blended meshes are still tested against the opaque depth but do not write
                    // their own, so one does not hide another drawn after it.
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
                blend = mode;
            }
            glBindVertexArray(d.vao);
            // Uploads the same vertices again each frame, to charge this loop for the streaming
            // that camera-facing geometry costs. The vertex array refers to the buffer by name, so
            // its layout stays valid.
            if (!d.vertices.empty()) {
                glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vertices.size() * sizeof(float)),
                             d.vertices.data(), GL_DYNAMIC_DRAW);
            }
            glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }
};

void RaceFrameEngine(benchmark::State& state) {
    if (!GlContext().ok) {
        state.SkipWithError("no GL context (no display?)");
        return;
    }
    Race race;
    for (auto _ : state) {
        race.graphics.RenderFrame();
        // GL calls may return before the GPU has done the work. Waiting here puts the drawing
        // itself inside the timed iteration, and the plain loop does the same.
        glFinish();
    }
    state.counters["drawn"] = race.backend().lastFrameStats().drawn;
    state.counters["culled"] = race.backend().lastFrameStats().culled;
}
BENCHMARK(RaceFrameEngine)->Unit(benchmark::kMicrosecond);

void RaceFramePlainGl(benchmark::State& state) {
    if (!GlContext().ok) {
        state.SkipWithError("no GL context (no display?)");
        return;
    }
    Race race;
    // One engine frame, outside the timing, fills lastFrameStats so that the floor's mesh count
    // can be checked against it.
    race.graphics.RenderFrame();
    PlainLoop floor(race);
    // Unequal counts mean the two sides draw different work and the ratio misleads. It is only a
    // warning on stderr: the benchmark still runs.
    if (int(floor.draws.size()) != race.backend().lastFrameStats().drawn)
        std::fprintf(stderr, "render bench: the floor draws %zu meshes, the engine %d\n", floor.draws.size(),
                     race.backend().lastFrameStats().drawn);
    for (auto _ : state) {
        floor.Frame();
        glFinish();
    }
    state.counters["drawn"] = double(floor.draws.size());
}
BENCHMARK(RaceFramePlainGl)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The two benchmark names must match the functions registered above, since BENCHMARK names
    // each benchmark after its function. Renaming one means changing it here as well.
    return RunWithRatios(argc, argv, {{"render_frame", "RaceFrameEngine", "RaceFramePlainGl"}});
}

/*
 * Pins down which hooks the engine calls on behaviours, in what order, and whether at once or in a
 * later frame. Recorders write into the fixture's one journal, and Take empties it between steps,
 * so an expectation covers just the hooks since the last Take. Small helper behaviours act from
 * inside their own hooks, by creating, activating, throwing or quitting, to test changes made
 * while the engine is in the middle of a call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "HookRecorder.h"
#include "RuntimeTest.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

using engine::GameObject;
using engine::Ref;
using Journal = std::vector<std::string>;

class Lifecycle : public RuntimeTest {
protected:
    // On an active object Awake and OnEnable run inside AddComponent, so both are in the journal
    // when this returns. Under an inactive parent nothing is written yet.
    HookRecorder& Make(const std::string& name, engine::Transform* parent = nullptr) {
        return GameObject::Create(name, parent).AddComponent<HookRecorder>(journal, name);
    }
    // Swaps the contents out and leaves the same vector empty, which matters because the recorders
    // keep a reference to it.
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
    Journal journal;
};

TEST_F(Lifecycle, CreationAndFirstFrames) {
    Make("a");
    EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:LateUpdate"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"a:Update", "a:LateUpdate"}));
}

// A behaviour created during Update is awake at once but starts in the next frame.
class Spawner : public engine::Behaviour {
public:
    explicit Spawner(Journal& journal) : journal(journal) {}
    Journal& journal;

protected:
    void Update() override {
        // Spawns once only; otherwise the second frame would add another "late" and its hooks.
        if (!spawned) {
            spawned = true;
            GameObject::Create("late").AddComponent<HookRecorder>(journal, "late");
            journal.push_back("spawned");
        }
    }

private:
    bool spawned = false;
};

TEST_F(Lifecycle, CreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner").AddComponent<Spawner>(journal);
    RunFrames(1);
    // "spawned" comes last because Awake and OnEnable ran inside AddComponent. The new object gets
    // no Update or LateUpdate in the rest of this frame either.
    EXPECT_EQ(Take(), (Journal{"late:Awake", "late:OnEnable", "spawned"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredButWatchesDieAtOnce) {
    HookRecorder& a = Make("a");
    RunFrames(1);
    Take();
    Ref<HookRecorder> ref(a);
    Ref<GameObject> object(a.gameObject());
    GameObject::Destroy(a.gameObject());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(object);
    // The object's memory stays until the end of the frame, so the reference may still be used
    // here, but lookups already treat the component as gone.
    EXPECT_EQ(a.gameObject().GetComponent<HookRecorder>(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<HookRecorder>().empty());
    EXPECT_TRUE(Take().empty());
    RunFrames(1);
    // No Update on a destroyed object; OnDisable then OnDestroy at the end of the frame.
    EXPECT_EQ(Take(), (Journal{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_TRUE(runtime->world().Objects().empty());
}

TEST_F(Lifecycle, DestroyTakesTheChildrenAndHookOrderIsDisableThenDestroy) {
    HookRecorder& parent = Make("parent");
    Make("child", &parent.transform());
    RunFrames(1);
    Take();
    GameObject::Destroy(parent.gameObject());
    // A second Destroy of the same object adds nothing: each hook below appears once.
    GameObject::Destroy(parent.gameObject());
    RunFrames(1);
    // The whole hierarchy is disabled before the first OnDestroy, so a child is still there when
    // its parent's OnDisable runs.
    EXPECT_EQ(Take(), (Journal{"parent:OnDisable", "child:OnDisable", "parent:OnDestroy",
                               "child:OnDestroy"}));
}

TEST_F(Lifecycle, DeactivationAndReactivationOfAHierarchy) {
    HookRecorder& parent = Make("parent");
    HookRecorder& child = Make("child", &parent.transform());
    HookRecorder& off = Make("off", &parent.transform());
    // Switched off before the first frame, so it has been awake and enabled but has never started.
    off.SetEnabled(false);
    RunFrames(1);
    Take();

    parent.gameObject().SetActive(false);
    // "off" is missing because it was already disabled; a behaviour gets OnDisable only if it was
    // enabled.
    EXPECT_EQ(Take(), (Journal{"parent:OnDisable", "child:OnDisable"}));
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_TRUE(child.gameObject().activeSelf());
    RunFrames(1);
    EXPECT_TRUE(Take().empty());

    parent.gameObject().SetActive(true);
    EXPECT_EQ(Take(), (Journal{"parent:OnEnable", "child:OnEnable"}));
    RunFrames(1);
    // No second Start: it runs once in a behaviour's life, not once per activation.
    EXPECT_EQ(Take(),
              (Journal{"parent:Update", "child:Update", "parent:LateUpdate", "child:LateUpdate"}));
    off.SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"off:OnEnable"}));
    RunFrames(1);
    Journal frame = Take();
    // Start runs ahead of the frame's updates, so it comes first although "parent" is the older
    // object.
    EXPECT_EQ(frame.front(), "off:Start");
}

// Its OnEnable switches another hierarchy on, as a panel that opens its own parts does.
class Opener : public engine::Behaviour {
public:
    Opener(Journal& journal, GameObject& target) : journal(journal), target(target) {}

protected:
    void OnEnable() override {
        journal.push_back("opener:OnEnable");
        target.SetActive(true);
    }

private:
    Journal& journal;
    GameObject& target;
};

// The activation from inside a hook lists its own behaviours; the one under way carries on
// with the list it made before, however many the inner one adds.
TEST_F(Lifecycle, ActivationFromAnEnableHookFinishesBothHierarchies) {
    HookRecorder& panel = Make("panel");
    for (int i = 0; i < 40; ++i) {
        Make("part" + std::to_string(i), &panel.transform());
    }
    panel.gameObject().SetActive(false);
    HookRecorder& screen = Make("screen");
    screen.gameObject().SetActive(false);
    // Added while the screen is off, so the Opener's OnEnable waits for the activation below. The
    // panel is not a child of the screen; only the Opener links them.
    screen.gameObject().AddComponent<Opener>(journal, panel.gameObject());
    Make("title", &screen.transform());
    Take();

    screen.gameObject().SetActive(true);
    Journal hooks = Take();
    // One hook each for screen, opener and panel, 40 for the parts at indices 3 to 42, and two for
    // the title: 45. The panel's hooks all come before the title's, since the inner activation
    // finishes inside the Opener's OnEnable.
    ASSERT_EQ(hooks.size(), 45u);
    EXPECT_EQ(hooks[0], "screen:OnEnable");
    EXPECT_EQ(hooks[1], "opener:OnEnable");
    EXPECT_EQ(hooks[2], "panel:OnEnable");
    EXPECT_EQ(hooks[42], "part39:OnEnable");
    EXPECT_EQ(hooks[43], "title:Awake") << "made while the screen was off";
    EXPECT_EQ(hooks[44], "title:OnEnable");

    // The panel is outside this hierarchy and stays on, so it writes nothing.
    screen.gameObject().SetActive(false);
    EXPECT_EQ(Take(), (Journal{"screen:OnDisable", "title:OnDisable"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesOnFirstActivation) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    Make("child", &parent.transform());
    // Frames alone do not wake the child; Awake waits for the activation.
    RunFrames(2);
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"child:Awake", "child:OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"child:Start", "child:Update", "child:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingANeverActivatedObjectRunsNoHooks) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    Make("child", &parent.transform());
    GameObject::Destroy(parent);
    RunFrames(1);
    // Awake never ran, so there is no OnDisable or OnDestroy to match it.
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    HookRecorder& a = Make("a");
    RunFrames(1);
    Take();
    // Moving under an inactive parent changes the active state in the hierarchy at once, without a
    // frame.
    a.transform().SetParent(&hidden.transform());
    EXPECT_EQ(Take(), (Journal{"a:OnDisable"}));
    a.transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Journal{"a:OnEnable"}));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    HookRecorder& a = Make("a");
    RunFrames(1);
    Take();
    GameObject& object = a.gameObject();
    // Works like destroying an object: lookups fail at once, the hooks come at the end of the
    // frame, but the object stays in the world.
    GameObject::DestroyComponent(a);
    EXPECT_EQ(object.GetComponent<HookRecorder>(), nullptr);
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(object.IsDestroyed());
    EXPECT_EQ(runtime->world().Objects().size(), 1u);
}

TEST_F(Lifecycle, RuntimeTeardownDestroysPersistentObjectsToo) {
    HookRecorder& keeper = Make("keeper");
    GameObject::DontDestroyOnLoad(keeper.gameObject());
    RunFrames(1);
    Take();
    // Destroys the world with its remaining objects. The keeper reference is dead from here on, so
    // only the journal is read.
    runtime.reset();
    EXPECT_EQ(journal, (Journal{"keeper:OnDisable", "keeper:OnDestroy"}));
}

TEST_F(Lifecycle, ApplicationEventsReachLiveBehavioursOncePerChange) {
    Make("a");
    HookRecorder& off = Make("off");
    off.SetEnabled(false);
    Take();
    runtime->NotifyFocus(false);
    // The focus is already lost, so this repeat reaches nobody. The disabled recorder gets none of
    // these events.
    runtime->NotifyFocus(false);
    runtime->NotifyPause(true);
    runtime->NotifyPause(false);
    runtime->NotifyFocus(true);
    runtime->NotifyQuit();
    EXPECT_EQ(Take(), (Journal{"a:FocusLost", "a:Pause", "a:Resume", "a:Focus", "a:Quit"}));
    EXPECT_TRUE(runtime->QuitRequested());
}

TEST_F(Lifecycle, RenderStageIsSkippedWhilePaused) {
    int renders = 0;
    runtime->SetStage(engine::FrameStage::Render, [&] { ++renders; });
    RunFrames(2);
    runtime->NotifyPause(true);
    RunFrames(3);
    runtime->NotifyPause(false);
    RunFrames(1);
    // Two frames before the pause and one after it; the three paused frames do not render.
    EXPECT_EQ(renders, 3);
}

// Throws from Update: logged, and the other behaviours still update.
class Thrower : public engine::Behaviour {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, AnExceptionInAHookIsLoggedAndContained) {
    engine::LogCapture log;
    // Created before the recorder, so the exception comes with the recorder's Update still due.
    GameObject::Create("thrower").AddComponent<Thrower>();
    Make("a");
    Take();
    RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Update of 'thrower' failed: boom"));
    EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:LateUpdate"}));
}

// Asks the runtime to quit in its fifth Update, and tries to run a frame from inside one.
class Quitter : public engine::Behaviour {
protected:
    void Update() override {
        // The nested call is refused and logged as an error. If it ran, it would update this
        // behaviour again and recurse.
        engine::Runtime::Current().Frame();
        if (++updates == 5) {
            engine::Runtime::Current().RequestQuit();
        }
    }

private:
    int updates = 0;
};

TEST_F(Lifecycle, RunStopsAtTheQuitRequestAndDeliversQuitOnce) {
    engine::LogCapture log;
    GameObject::Create("quitter").AddComponent<Quitter>();
    Make("a");
    Take();
    runtime->Run();
    // The first Update falls in frame 1, so the request in the fifth Update ends the run at frame
    // 5. The refused nested frames are not counted.
    EXPECT_EQ(engine::Time::frameCount(), 5);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Quit"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "called from inside a frame"));
    // Quit was already delivered by Run, so a late notification must not deliver it again.
    runtime->NotifyQuit();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Quit"), 1);
}

// A browser calls Step once per animation frame: it answers true while frames go on, and false
// from the frame that asked to quit, with OnApplicationQuit delivered once however often it is
// called after that.
TEST_F(Lifecycle, StepAnswersFalseFromTheQuitRequestAndDeliversQuitOnce) {
    GameObject::Create("quitter").AddComponent<Quitter>();
    Make("a");
    Take();
    std::vector<bool> answers;
    // Calls 1 to 4 answer true, and call 5 runs the frame that asks to quit and answers false.
    // Calls 6 and 7 run no frame, so the frame count stays at 5.
    for (int call = 0; call < 7; ++call) {
        answers.push_back(runtime->Step());
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false, false, false}));
    EXPECT_EQ(engine::Time::frameCount(), 5);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Quit"), 1);
}

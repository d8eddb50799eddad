/*
 * Follows scene loads, reloads and persistent objects through the order of their lifecycle hooks.
 * Loading only records a request; at the end of the frame the old scene's objects go and the
 * registered builder makes the new ones. Recorders attached to the objects add "name:Hook" entries
 * to one journal, which the tests empty and compare. A persistent root with a child exists beside
 * the scenes to show what survives a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HookRecorder.h"
#include "RuntimeTest.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;
using Journal = std::vector<std::string>;

// The recorders write to the journal until the runtime is gone, which TearDown sees to before the
// members are destroyed.
class Scenes : public RuntimeTest {
protected:
    Scenes() {
        GameObject& systems = GameObject::Create("Systems");
        // Done on the root only; the child added below it is carried along.
        GameObject::DontDestroyOnLoad(systems);
        keeper = &systems.AddComponent<HookRecorder>(journal, "keeper");
        GameObject::Create("tools", &systems.transform())
            .AddComponent<HookRecorder>(journal, "tool");
        // The builder is run anew for each load, so its counter tells how often the scene was
        // really built.
        SceneManager::Register("Level", [this] {
            ++builds;
            GameObject& board = GameObject::Create("board");
            board.AddComponent<HookRecorder>(journal, "board");
            GameObject::Create("cell", &board.transform())
                .AddComponent<HookRecorder>(journal, "cell");
        });
        SceneManager::Register("Menu", [this] {
            GameObject::Create("menu").AddComponent<HookRecorder>(journal, "menu");
        });
    }
    // Hands over the entries so far and leaves the journal empty, so the next check sees only what
    // came after.
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
    Journal journal;
    HookRecorder* keeper;
    int builds = 0;
};

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrame) {
    SceneManager::LoadScene("Level");
    // The request alone builds nothing and leaves the scene name empty until a frame has ended.
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    RunFrames(1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    Journal frame = Take();
    // The scene's objects wake at the end of the frame and start in the next one.
    EXPECT_EQ(Journal(frame.end() - 4, frame.end()),
              (Journal{"board:Awake", "board:OnEnable", "cell:Awake", "cell:OnEnable"}));
    RunFrames(1);
    // All Start hooks run before the first Update. The persistent objects update first, as they
    // were created first.
    EXPECT_EQ(Take(), (Journal{"board:Start", "cell:Start", "keeper:Update", "tool:Update",
                               "board:Update", "cell:Update", "keeper:LateUpdate",
                               "tool:LateUpdate", "board:LateUpdate", "cell:LateUpdate"}));
}

TEST_F(Scenes, ReloadRebuildsTheSceneAndKeepsPersistentObjects) {
    SceneManager::LoadScene("Level");
    // The first frame ends with the load, and the second lets the new objects start.
    RunFrames(2);
    Ref<HookRecorder> oldBoard = engine::FindObjectOfType<HookRecorder>();
    ASSERT_TRUE(oldBoard);
    auto boards = [] {
        int count = 0;
        for (HookRecorder* r : engine::FindObjectsOfType<HookRecorder>()) {
            // The comparison adds 1 or 0. Two boards would mean that the old scene was still there
            // after the reload.
            count += r->name == "board";
        }
        return count;
    };
    Take();
    SceneManager::ReloadActiveScene();
    RunFrames(1);
    Journal frame = Take();
    const Journal tail(frame.end() - 8, frame.end());
    EXPECT_EQ(tail,
              (Journal{"board:OnDisable", "cell:OnDisable", "board:OnDestroy", "cell:OnDestroy",
                       "board:Awake", "board:OnEnable", "cell:Awake", "cell:OnEnable"}));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(boards(), 1);
    EXPECT_TRUE(Ref<HookRecorder>(keeper));
    EXPECT_EQ(keeper->gameObject().transform().childCount(), 1u);
    for (const std::string& line : frame) {
        // OnEnable, OnDisable and OnDestroy all start with "On", so one search shows that the
        // reload touched none of them on persistent objects.
        EXPECT_EQ(line.find("keeper:On"), std::string::npos) << line;
        EXPECT_EQ(line.find("tool:On"), std::string::npos) << line;
    }
}

TEST_F(Scenes, TheLastLoadAskedForInAFrameWins) {
    SceneManager::LoadScene("Level");
    SceneManager::LoadScene("Menu");
    RunFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    // The replaced request is dropped, not queued: the first scene is never built, even briefly.
    EXPECT_EQ(builds, 0);
}

TEST_F(Scenes, UnknownScenesAndReloadsWithoutASceneAreRefused) {
    SceneManager::LoadScene("Level");
    RunFrames(1);
    engine::LogCapture log;
    SceneManager::LoadScene("Nowhere");
    RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene 'Nowhere' is not registered"));
    // A refused load leaves the current scene in place and does not rebuild it.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(SceneManager::IsRegistered("Nowhere"));

    // Scene registrations belong to the runtime, so a new one knows none until they are made
    // again.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
    EXPECT_FALSE(SceneManager::IsRegistered("Level"));
    SceneManager::ReloadActiveScene();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No scene is loaded"));
}

TEST_F(Scenes, APersistentObjectCanStillBeDestroyed) {
    SceneManager::LoadScene("Level");
    RunFrames(1);
    Take();
    // Surviving scene changes does not protect against a direct request. The object gets no
    // further Update, but its OnDisable and OnDestroy wait for the end of the frame, and its child
    // goes with it.
    GameObject::Destroy(keeper->gameObject());
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"board:Start", "cell:Start", "board:Update", "cell:Update",
                               "board:LateUpdate", "cell:LateUpdate", "keeper:OnDisable",
                               "tool:OnDisable", "keeper:OnDestroy", "tool:OnDestroy"}));
}

TEST_F(Scenes, DontDestroyOnLoadOfAChildIsRefused) {
    engine::LogCapture log;
    GameObject& parent = GameObject::Create("scene parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    // A child's life depends on its parent, so the call changes nothing and warns.
    GameObject::DontDestroyOnLoad(child);
    EXPECT_FALSE(child.persistent());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "only works on root objects"));
}

TEST_F(Scenes, FindSkipsInactiveObjectsUnlessAsked) {
    SceneManager::LoadScene("Level");
    RunFrames(1);
    Take();
    GameObject* board = nullptr;
    for (HookRecorder* r : engine::FindObjectsOfType<HookRecorder>()) {
        if (r->name == "board") {
            board = &r->gameObject();
        }
    }
    ASSERT_NE(board, nullptr);
    // The cell stays active itself but counts as inactive because its parent is, so the default
    // search skips both.
    board->SetActive(false);
    auto names = [](bool includeInactive) {
        Journal out;
        for (HookRecorder* r : engine::FindObjectsOfType<HookRecorder>(includeInactive)) {
            out.push_back(r->name);
        }
        return out;
    };
    EXPECT_EQ(names(false), (Journal{"keeper", "tool"}));
    EXPECT_EQ(names(true), (Journal{"keeper", "tool", "board", "cell"}));
    // Searching from an inactive object finds nothing by default, not even its own component; with
    // true it finds board and cell.
    EXPECT_EQ(board->GetComponentInChildren<HookRecorder>(), nullptr);
    EXPECT_EQ(board->GetComponentsInChildren<HookRecorder>(true).size(), 2u);
}

#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/WorkerThreads.h"
#include "game/flow/Singleton.h"

// The app-analytics wrapper. Its back end's dependency check runs on a worker thread; only once
// it reports the dependencies available does the wrapper send anything: the user property, the
// login event, then an "ad_impression" per paid impression. Before that every call is dropped.
// Where worker threads are unavailable the check runs on the main thread at the first frame,
// so the login comes in the same frame either way.
class FireManager : public engine::Behaviour, public Singleton<FireManager> {
public:
    static constexpr std::string_view TypeName = "FireManager";
    // Answers whether the back end's dependencies are available; runs on the worker thread, or
    // on the main thread without one.
    using DependencyCheck = std::function<bool()>;

    ~FireManager() override;

    // Before the first frame; the stand-in back end's dependencies are always there.
    void SetDependencyCheck(DependencyCheck check) { dependencyCheck = std::move(check); }
    // Before the first frame.
    void SetWorkerThreads(engine::WorkerThreads threads) { workerThreads = threads; }

    void RevenuePaidEvent(double amount, const std::string& code, const std::string& adId,
                          const std::string& adFormat, const std::string& networkName);
    void LoginEvent();
    void CustomEvent(const std::string& name);
    void InterSeen();
    void VideoSeen();

    bool DependencyChecked() const { return dependencyChecked; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum CheckState : int { Running, Available, Unavailable };

    void InitializeAnalyics();
    void Milestone(const char* counter, int limit, const char* prefix);
    void JoinWorker();
    static CheckState RunCheck(const DependencyCheck& check);

    bool debugOn = true;
    bool dependencyChecked = false;
    DependencyCheck dependencyCheck = [] { return true; };
    engine::WorkerThreads workerThreads = engine::PlatformWorkerThreads();
    // Written once by the worker, read by the frames.
    std::atomic<int> checkState{Running};
    std::thread worker;
};

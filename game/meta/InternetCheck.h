#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/ScreenOrientation.h"
#include "game/meta/OfflinePanel.h"

namespace engine {
struct HttpResponse;
}

// Probes the network every checkInterval seconds of real time and covers the screen with an
// offline panel (netPort upright, netLands on its side) while the probe fails; the next probe
// that gets through hides it. Probes go only while CheckInternet holds (the remote "net_check")
// and the run may use the network with the probe switched on in the settings; otherwise the
// panels stay as they are. The panel's "Try again" probes at once.
class InternetCheck : public engine::Behaviour {
public:
    static constexpr float DefaultCheckInterval = 5.0f;

    static InternetCheck* Instance() { return instance.get(); }
    // Both start a run (the first checker's Awake) as false and true.
    static inline bool IsConnected = false;
    static inline bool CheckInternet = true;

    float checkInterval = DefaultCheckInterval;

    // "netPort", "netLands", or empty when neither shows.
    std::string ShownPanel() const;
    bool ProbePending() const { return probePending; }
    int ProbesFinished() const { return probesFinished; }
    // Sends a probe now unless one is out.
    void ProbeNow();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ConnectivityLoop();
    bool MayProbe() const;
    void OnProbeAnswer(const engine::HttpResponse& response);
    engine::ScreenOrientation CurrentOrientation() const;

    static inline engine::Ref<InternetCheck> instance;

    std::unique_ptr<OfflinePanel> netPort;
    std::unique_ptr<OfflinePanel> netLands;
    bool probePending = false;
    int probesFinished = 0;
};

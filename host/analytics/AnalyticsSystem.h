#pragma once
// The analytics senders' place in the frame: a system in the network slot,
// added after NetworkSystem, so at the "network completions" point the
// senders advance once the frame's web answers are in. The network layer
// knows nothing of analytics; this system finds the client among the
// engine's services each frame.
#include "host/core/Engine.h"
#include "host/core/System.h"

namespace host {

class AnalyticsSystem : public System {
public:
    explicit AnalyticsSystem(Engine& engine) : System(SystemSlot::Network), engine_(engine) {}
    void networkCompletions() override;

private:
    Engine& engine_;
};

}  // namespace host

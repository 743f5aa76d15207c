#pragma once
// The network facilities scripts reach through the engine's services:
// reachability (the platform's network state), ping with a round-trip time,
// the clock, and the "network completions" point of the frame, where web
// answers and pings are delivered on the main thread (other systems of the
// network slot, such as the analytics senders, run right after).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/Engine.h"
#include "host/core/System.h"
#include "host/services/Clock.h"

namespace host {

// ---------------------------------------------------------- reachability ---

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability internetReachability() = 0;
};

// Reachable through the local network when an interface other than loopback
// is up and has an address.
class SystemReachability : public Reachability {
public:
    NetworkReachability internetReachability() override;
};

// A fixed state (headless runs and tests), counting the questions.
class FixedReachability : public Reachability {
public:
    NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork;
    int queries = 0;
    NetworkReachability internetReachability() override {
        ++queries;
        return state;
    }
};

// ------------------------------------------------------------------ ping ---

// One ping: done once an answer came; its round trip in milliseconds, or -1
// until then. A ping that gets no answer never finishes.
class Ping {
public:
    virtual ~Ping() = default;
    bool isDone() const { return done_; }
    int time() const { return done_ ? ms_ : -1; }
    const std::string& ip() const { return ip_; }

protected:
    std::string ip_;
    bool done_ = false;
    int ms_ = -1;
};

class Pinger {
public:
    virtual ~Pinger() = default;
    virtual std::shared_ptr<Ping> start(const std::string& ipv4) = 0;
    virtual void poll() {}
    // The targets pinged in this run, in order.
    std::vector<std::string> targets;
};

// The real pinger: an ICMP echo through an unprivileged datagram socket where
// the system allows it (net.ipv4.ping_group_range), otherwise the time a TCP
// connection to `tcpPort` takes to be accepted or refused (either proves the
// round trip). A ping gives up silently after 5 s (it stays unfinished).
class SocketPinger : public Pinger {
public:
    explicit SocketPinger(int tcpPort = 53) : tcpPort_(tcpPort) {}
    std::shared_ptr<Ping> start(const std::string& ipv4) override;
    void poll() override;
    // "icmp" or "tcp": what the last ping used.
    std::string lastMethod;

private:
    struct Live;
    int tcpPort_;
    std::vector<std::shared_ptr<Live>> live_;
};

// A double: every ping finishes `ms` milliseconds of the engine's real time
// after it starts, or never (fail).
class ScriptedPinger : public Pinger {
public:
    int ms = 20;
    bool fail = false;
    std::shared_ptr<Ping> start(const std::string& ipv4) override;
    void poll() override;

private:
    struct Scripted;
    std::vector<std::shared_ptr<Scripted>> live_;
};

// -------------------------------------------------------------- recorder ---

// Where host facilities without a platform on this machine (the ad networks
// until their adapters exist) write what they were asked to do: the trace.
class Recorder {
public:
    virtual ~Recorder() = default;
    void record(const nlohmann::json& event) {
        events.push_back(event);
        if (onRecord) onRecord(event);
    }
    std::vector<nlohmann::json> events;
    std::function<void(const nlohmann::json&)> onRecord;
};

// ------------------------------------------------------- the frame point ---

class WebClient;

// Runs each frame at the "network completions" point (before the scripts'
// onUpdate): web callbacks and finished pings. It is the network slot's first
// system; systems added to the slot later run after it.
class NetworkSystem : public System {
public:
    explicit NetworkSystem(Engine& engine) : System(SystemSlot::Network), engine_(engine) {}
    void networkCompletions() override;

private:
    Engine& engine_;
};

inline Reachability* reachability() { return engine().service<Reachability>(); }
inline Pinger* pinger() { return engine().service<Pinger>(); }
inline Recorder* recorder() { return engine().service<Recorder>(); }
// NotReachable when no reachability service is provided.
NetworkReachability internetReachability();

}  // namespace host

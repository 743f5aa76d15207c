/*
 * Answers whether a network interface is usable, and measures ping round trips without blocking
 * the main thread. Starting a ping only opens a non-blocking socket or notes a due time and puts
 * the ping in live_; a later poll(), made from networkCompletions, finds the answer, marks the
 * ping done and drops it from live_. The caller holds the same object through a shared_ptr and
 * sees the result there. A ping dropped without an answer stays unfinished.
 */
#include "host/net/Network.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "host/net/Web.h"

namespace host {

NetworkReachability internetReachability() {
    Reachability* r = reachability();
    return r ? r->internetReachability() : NetworkReachability::NotReachable;
}

NetworkReachability SystemReachability::internetReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // Entries can come without an address, so the null test precedes reading the family.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        int family = i->ifa_addr->sa_family;
        // Other families, such as link-level entries, don't count; the first IPv4 or IPv6 address
        // ends the loop.
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

// ------------------------------------------------------------------ ping ---

namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Internet checksum: adds big-endian 16-bit words, folds the carries back in and inverts. In the
// echo header below the non-zero words 0x0800 and 0x0001 sum to 0x0801, giving 0xf7fe.
uint16_t checksum(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < n; i += 2) sum += uint32_t(p[i] << 8 | p[i + 1]);
    if (n & 1) sum += uint32_t(p[n - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return htons(uint16_t(~sum));
}

}  // namespace

struct SocketPinger::Live : Ping {
    int fd = -1;
    bool icmp = false;
    double started = 0;
    void finish(double at) {
        done_ = true;
        ms_ = int(std::lround((at - started) * 1000));
    }
    // Runs when both live_ and the caller have let go, so a ping answered in poll() keeps its
    // socket until then.
    ~Live() override {
        if (fd >= 0) close(fd);
    }
    friend class SocketPinger;
};

std::shared_ptr<Ping> SocketPinger::start(const std::string& ipv4) {
    targets.push_back(ipv4);
    auto p = std::make_shared<Live>();
    p->ip_ = ipv4;
    p->started = steadySeconds();
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (inet_pton(AF_INET, ipv4.c_str(), &to.sin_addr) != 1) return p;  // not an address: never answers

    p->fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (p->fd >= 0) {
        icmphdr h{};
        h.type = ICMP_ECHO;
        h.un.echo.sequence = htons(1);
        h.checksum = checksum(&h, sizeof h);  // the kernel rewrites id and checksum
        if (sendto(p->fd, &h, sizeof h, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == ssize_t(sizeof h)) {
            p->icmp = true;
            lastMethod = "icmp";
        } else {
            close(p->fd);
            p->fd = -1;
        }
    }
    if (p->fd < 0) {
        lastMethod = "tcp";
        to.sin_port = htons(uint16_t(tcpPort_));
        p->fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // A non-blocking connect normally reports EINPROGRESS; an immediate refusal already proves
        // the round trip, so it finishes the ping here.
        if (p->fd >= 0 && connect(p->fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
            if (errno == ECONNREFUSED) p->finish(steadySeconds());
            close(p->fd);
            p->fd = -1;
        } else if (p->fd >= 0) {
            // connect() may have finished at once on loopback; poll() sees it.
        }
    }
    // Pings already refused or left without a socket enter too; the next poll() drops them.
    live_.push_back(p);
    return p;
}

void SocketPinger::poll() {
    // One timestamp serves the whole pass, so a measured time includes the wait until this call.
    double t = steadySeconds();
    std::erase_if(live_, [&](const std::shared_ptr<Live>& p) {
        if (p->done_ || p->fd < 0) return true;
        pollfd pfd{p->fd, short(p->icmp ? POLLIN : POLLOUT), 0};
        // The zero timeout makes this a look, not a wait.
        if (::poll(&pfd, 1, 0) > 0) {
            if (p->icmp) {
                char buf[256];
                if (recv(p->fd, buf, sizeof buf, 0) > 0) p->finish(t);
            } else {
                int err = 0;
                socklen_t len = sizeof err;
                // Writable means the connection attempt ended, well or badly; SO_ERROR tells
                // which.
                getsockopt(p->fd, SOL_SOCKET, SO_ERROR, &err, &len);
                if (err == 0 || err == ECONNREFUSED)
                    p->finish(t);
                else {
                    close(p->fd);
                    p->fd = -1;
                }
            }
        }
        if (!p->done_ && t - p->started > 5.0) {
            close(p->fd);
            p->fd = -1;
        }
        return p->done_ || p->fd < 0;
    });
}

struct ScriptedPinger::Scripted : Ping {
    double dueAt = 0;
    bool never = false;
    int answer = 0;
    friend class ScriptedPinger;
};

std::shared_ptr<Ping> ScriptedPinger::start(const std::string& ipv4) {
    targets.push_back(ipv4);
    auto p = std::make_shared<Scripted>();
    p->ip_ = ipv4;
    // fail and ms are copied now, so changing them later affects only later pings. With ms 20 and
    // a clock at 1.0 the ping is due at 1.02.
    p->never = fail;
    p->answer = ms;
    p->dueAt = engine().time.unscaledD + ms / 1000.0;
    live_.push_back(p);
    return p;
}

void ScriptedPinger::poll() {
    double t = engine().time.unscaledD;
    std::erase_if(live_, [&](const std::shared_ptr<Scripted>& p) {
        if (p->never) return true;
        // The tolerance keeps rounding in the clock from delaying an answer by one more poll.
        if (t + 1e-9 < p->dueAt) return false;
        p->done_ = true;
        p->ms_ = p->answer;
        return true;
    });
}

// ------------------------------------------------------- the frame point ---

void NetworkSystem::networkCompletions() {
    if (auto* web = engine_.service<WebClient>()) web->deliverCompletions();
    if (auto* p = engine_.service<Pinger>()) p->poll();
}

}  // namespace host

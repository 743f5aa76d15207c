/*
 * Polls the registered analytics client on unscaled time, so time scaling cannot stretch its
 * retries.
 */
#include "host/analytics/AnalyticsSystem.h"

#include "host/analytics/Analytics.h"

namespace host {

void AnalyticsSystem::networkCompletions() {
    if (auto* a = engine_.service<Analytics>()) a->poll(engine_.time.unscaledD);
}

}  // namespace host

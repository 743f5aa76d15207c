/*
 * Defines the shared badge count, which begins each process at zero.
 */
#include "rewards/MXT_GlobalConstant.h"

namespace game {

int MXT_GlobalConstant::notificationCount = 0;

}  // namespace game

// The class registry refuses what would silently make content load the wrong
// class: a name registered twice, a base class that is not registered.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace {

struct First : host::Script {};
struct Second : host::Script {};

TEST(ClassRegistry, ReportsDuplicateNamesAndUnknownBases) {
    host::ClassRegistry r;
    r.add<First>("Thing");
    EXPECT_THROW(r.add<Second>("Thing"), std::logic_error);
    EXPECT_EQ(r.find("Thing")->type, std::type_index(typeid(First))) << "the first registration stays";

    r.add<Second>("Other");
    EXPECT_THROW(r.setBase("Other", "Missing"), std::logic_error);
    EXPECT_THROW(r.setBase("Missing", "Thing"), std::logic_error);
    EXPECT_EQ(r.find("Other")->base, nullptr);
    r.setBase("Other", "Thing");
    EXPECT_EQ(r.find("Other")->base, r.find("Thing"));
}

}  // namespace

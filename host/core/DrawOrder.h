#pragma once
// Draw order: groups by sorting order (canvases, sprite renderers), then the
// active scene before the persistent objects, then hierarchy order depth
// first (a child is drawn after its parent, a later sibling after an earlier
// one). What is drawn later is on top.
#include <vector>

namespace host {

class Object;

// Components that set the sorting order of their subtree implement this.
class SortingGroup {
public:
    virtual ~SortingGroup() = default;
    virtual int sortingOrder() const = 0;
};

struct DrawRank {
    int sortingOrder = 0;
    int sceneRank = 0;      // 0 active scene, 1 persistent objects
    std::vector<int> path;  // root index, then sibling indices down to the object
    bool operator<(const DrawRank& o) const;
};

DrawRank drawRank(const Object& o);
// True when `a` is drawn on top of `b`.
bool drawnAbove(const Object& a, const Object& b);

}  // namespace host

#pragma once

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"

// A fixed number of inactive copies of one object, made once at start and then lent out and taken
// back, so that play never builds or frees objects. The last copy given back is the first lent.
class GameObjectPool final : public platform::Component {
public:
    // There is no stored object to clone: obj builds one copy as a child of the parent it is
    // given (the pool's own object) and returns it.
    using Builder = std::function<platform::Node&(platform::Node& parent)>;

    std::int16_t count = 0;
    // Copies get a local scale of one after they are built.
    bool isResizable = false;
    Builder obj;
    std::vector<platform::Node*> stackPool;

    // Scene start: builds the `count` copies, inactive. Only the first call builds.
    void Start();

    // The top copy, activated; null when the pool is empty.
    platform::Node* Pop();
    // Reads ahead what lending the next `copies` copies will read, so that their cache misses
    // overlap instead of following one another; lends nothing.
    void ReadyNext(std::size_t copies);
    // Deactivates a copy lent by this pool and puts it back on top. Null, a foreign object or one
    // already in the pool is refused (logged); the last is a caller's bug and asserts.
    void Push(platform::Node* tempObj);

private:
    bool started = false;
    std::vector<const platform::Node*> readyScratch;
    // Every copy; those in the pool now are the ones on stackPool.
    std::unordered_set<const platform::Node*> copies;
};

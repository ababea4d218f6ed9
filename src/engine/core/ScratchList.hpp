#pragma once
// A list lent for the length of one call: query results and the like that a frame fills and drops.
// Lists come back to a spare stack when the borrower ends, keeping their room, so a call made every
// frame allocates nothing once it has seen its largest answer. A borrower inside another (a hit that
// sets off a second query) gets a list of its own.
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
public:
    ScratchList() {
        std::vector<std::vector<T>>& spare = spares();
        if (spare.empty()) return;
        list_ = std::move(spare.back());
        spare.pop_back();
    }
    ~ScratchList() {
        list_.clear();
        spares().push_back(std::move(list_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    static std::vector<std::vector<T>>& spares() {
        static thread_local std::vector<std::vector<T>> spare;
        return spare;
    }
    std::vector<T> list_;
};

}  // namespace engine

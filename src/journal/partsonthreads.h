#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <type_traits>
#include <vector>

namespace kelvara::journal {

// How many parts of at least smallest items a pass over count items is split into: one for a
// short list, at most four.
inline std::size_t partsOf(std::size_t count, std::size_t smallest) {
    return std::clamp<std::size_t>(count / smallest, 1, 4);
}

// Runs work(part) for every part, part 0 on this thread and the others on threads of their own,
// and gives the results in part order. An exception from a part reaches the caller once every
// part has ended.
template <typename Work> auto onThreads(std::size_t parts, const Work& work) {
    using Result = std::invoke_result_t<const Work&, std::size_t>;
    std::vector<std::future<Result>> others;
    for (std::size_t part = 1; part < parts; ++part)
        others.push_back(std::async(std::launch::async, work, part));
    if constexpr (std::is_void_v<Result>) {
        work(std::size_t(0));
        for (std::future<void>& other : others)
            other.get();
    } else {
        std::vector<Result> results;
        results.reserve(parts);
        results.push_back(work(std::size_t(0)));
        for (std::future<Result>& other : others)
            results.push_back(other.get());
        return results;
    }
}

} // namespace kelvara::journal

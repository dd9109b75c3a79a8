// The fields of a piece that decide who links with whom, and the revision that tells when any of
// them changed.
#pragma once

#include <cstdint>
#include <type_traits>

// Every write that changes a link input, on any piece, moves one revision. A link worked out once
// stays right while this revision and the world's query revision both stand still and its members
// have not moved, so a board at rest asks for its links again without walking them.
class LinkInputs {
public:
    static std::uint64_t Revision() { return revision; }

private:
    template <typename T>
    friend class LinkInput;
    static inline std::uint64_t revision = 0;
};

// A field that is a link input: read as the value it holds; a write that changes it moves the revision.
template <typename T>
class LinkInput {
public:
    LinkInput() = default;
    // Implicit both ways, so that the field reads and is written as the plain field it stands for.
    LinkInput(T value) : value(value) {}
    LinkInput(const LinkInput&) = default;
    LinkInput& operator=(const LinkInput& other) { return *this = other.value; }
    LinkInput& operator=(T next) {
        if (!(next == value)) {
            value = next;
            ++LinkInputs::revision;
        }
        return *this;
    }
    LinkInput& operator+=(T step) { return *this = static_cast<T>(value + step); }
    LinkInput& operator-=(T step) { return *this = static_cast<T>(value - step); }
    LinkInput& operator++() { return *this += T{1}; }
    LinkInput& operator--() { return *this -= T{1}; }

    operator T() const { return value; }
    // As the plain field would, for a cast to another type (a kind to its number).
    template <typename U>
        requires(!std::is_same_v<U, T>)
    explicit operator U() const {
        return static_cast<U>(value);
    }

private:
    T value{};
};

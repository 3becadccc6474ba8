#pragma once

#include <cstddef>
#include <iterator>

// A read-only range over a container whose elements own objects, handing out references to the
// owned objects. Hand-written because clang 14 cannot compile std::views::transform over
// libstdc++ 12's containers, and the model must build with both compilers.
template <typename Container, typename T, typename Project> class DerefRange {
    using Base = typename Container::const_iterator;

public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        iterator() = default;
        explicit iterator(Base it) : m_it(it) {}
        T& operator*() const { return Project{}(*m_it); }
        T* operator->() const { return &**this; }
        iterator& operator++() {
            ++m_it;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++m_it;
            return before;
        }
        bool operator==(const iterator& other) const { return m_it == other.m_it; }

    private:
        Base m_it{};
    };

    explicit DerefRange(const Container& c) : m_c(&c) {}
    iterator begin() const { return iterator(m_c->begin()); }
    iterator end() const { return iterator(m_c->end()); }
    std::size_t size() const { return m_c->size(); }
    bool empty() const { return m_c->empty(); }

private:
    const Container* m_c;
};

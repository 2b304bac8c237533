#pragma once
// A list of at most N plain values kept inside the object. The rules build, copy and change
// small lists of cards at every step of every game, and a game never holds more than the 36
// cards of the deck, so these lists live without the heap. The operations are those of a
// standard vector that the rules use; adding past N throws std::length_error rather than
// writing past the end.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>

namespace durak {

template <class T, std::size_t N> class FixedList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    static constexpr size_type Capacity = N;

    FixedList() = default;
    FixedList(std::initializer_list<T> items) { insert(end(), items.begin(), items.end()); }
    FixedList(const FixedList& o) : Count(o.Count) { std::copy(o.begin(), o.end(), begin()); }
    FixedList& operator=(const FixedList& o) {
        Count = o.Count;
        std::copy(o.begin(), o.end(), begin());
        return *this;
    }
    ~FixedList() = default;

    size_type size() const { return Count; }
    bool empty() const { return Count == 0; }
    void clear() { Count = 0; }
    void reserve(size_type) {}

    iterator begin() { return S.Items; }
    iterator end() { return S.Items + Count; }
    const_iterator begin() const { return S.Items; }
    const_iterator end() const { return S.Items + Count; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    T& operator[](size_type i) { return S.Items[i]; }
    const T& operator[](size_type i) const { return S.Items[i]; }
    T& at(size_type i) { return S.Items[Checked(i)]; }
    const T& at(size_type i) const { return S.Items[Checked(i)]; }
    T& front() { return S.Items[0]; }
    const T& front() const { return S.Items[0]; }
    T& back() { return S.Items[Count - 1]; }
    const T& back() const { return S.Items[Count - 1]; }

    void push_back(const T& item) {
        if (Count == N) throw std::length_error("list full");
        S.Items[Count++] = item;
    }
    void pop_back() {
        if (Count > 0) --Count;
    }
    iterator erase(const_iterator at) {
        const auto i = static_cast<size_type>(at - begin());
        std::copy(begin() + i + 1, end(), begin() + i);
        --Count;
        return begin() + i;
    }
    // Appends [first, last); the lists are only ever extended at the end.
    template <class It> void insert(const_iterator at, It first, It last) {
        if (at != end()) throw std::invalid_argument("lists are only extended at the end");
        for (; first != last; ++first) push_back(*first);
    }

private:
    size_type Checked(size_type i) const {
        if (i >= Count) throw std::out_of_range("list index");
        return i;
    }
    // Storage left uninitialised: only the first Count items are ever read.
    union Store {
        Store() {}
        T Items[N];
    } S;
    size_type Count = 0;
};

} // namespace durak

#pragma once
// Callback: a routine and the element it belongs to, the shape of every handler a control calls.

#include <utility>

template <typename Signature>
struct Callback;

/// One indirect call, like a link: the routine receives the element first.
template <typename R, typename... A>
struct Callback<R(A...)> {
    R (*routine)(void* element, A... args) = nullptr;
    void* element = nullptr;

    explicit operator bool() const { return routine != nullptr; }
    R operator()(A... args) const { return routine(element, std::forward<A>(args)...); }
};

namespace callback_detail {
template <auto Method, typename Pointer>
struct Bind;

template <auto Method, typename C, typename R, typename... A>
struct Bind<Method, R (C::*)(A...)> {
    using Class = C;
    static R call(void* element, A... args) { return (static_cast<C*>(element)->*Method)(std::forward<A>(args)...); }
    static Callback<R(A...)> make(C& element) { return {&call, &element}; }
};
} // namespace callback_detail

/// Builds a callback to a member function: `callbackTo<&THIWin::onMouseDown>(*this)`. Virtual
/// functions are dispatched as usual.
template <auto Method>
auto callbackTo(typename callback_detail::Bind<Method, decltype(Method)>::Class& element)
{
    return callback_detail::Bind<Method, decltype(Method)>::make(element);
}

// QorFunctionRef.h - a callable borrowed for the length of one call: two
// pointers, no copy of the callable, no heap and no manager to run, where a
// std::function made for every object read costs all of these.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class Signature> class QorFunctionRef;

/// An object (a lambda) that `Ref` may borrow to call as Result(Args...).
template <class Callable, class Ref, class Result, class... Args>
concept QorBorrowableObject =
    !std::is_same_v<std::remove_cvref_t<Callable>, Ref> &&
    std::is_object_v<std::remove_reference_t<Callable>> &&
    std::is_invocable_r_v<Result, std::remove_reference_t<Callable>&, Args...>;

/// A function callable as Result(Args...).
template <class Function, class Result, class... Args>
concept QorBorrowableFunction =
    std::is_function_v<Function> && std::is_invocable_r_v<Result, Function&, Args...>;

/// Refers to a function or to a callable object that outlives it (a lambda
/// passed down a call); never kept beyond the call that received it.
template <class Result, class... Args> class QorFunctionRef<Result(Args...)> {
public:
  // Implicit, as the std::function it stands for: callers pass lambdas and functions as they are.
  template <QorBorrowableObject<QorFunctionRef, Result, Args...> Callable>
  QorFunctionRef(Callable&& callable) noexcept
      : mTarget{.object = const_cast<void*>(static_cast<const void*>(std::addressof(callable)))},
        mCall(&callObject<std::remove_reference_t<Callable>>)
  {
  }
  template <QorBorrowableFunction<Result, Args...> Function>
  QorFunctionRef(Function& function) noexcept
      : mTarget{.function = reinterpret_cast<void (*)()>(&function)}, mCall(&callFunction<Function>)
  {
  }

  Result operator()(Args... args) const { return mCall(mTarget, std::forward<Args>(args)...); }

private:
  union Target {
    void* object;
    void (*function)();
  };

  template <class Callable> static Result callObject(Target target, Args... args)
  {
    return std::invoke(*static_cast<Callable*>(target.object), std::forward<Args>(args)...);
  }
  template <class Function> static Result callFunction(Target target, Args... args)
  {
    return std::invoke(reinterpret_cast<Function*>(target.function), std::forward<Args>(args)...);
  }

  Target mTarget;
  Result (*mCall)(Target, Args...);
};

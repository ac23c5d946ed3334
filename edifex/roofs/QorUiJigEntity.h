// QorUiJigEntity.h - the light entity a create prompt hands its jig: never
// in a drawing, it draws by calling a member function of the prompt with a
// stream ready to draw to the host.
#pragma once
#include "QorUiPromptCreate.h"

class QorStreamKymo;

namespace qortl {

/// A member function of P taking one A and returning nothing.
template <class P, class A> class mem_fun1_t_void {
public:
  using object_type = P;
  using argument_type = A;
  explicit mem_fun1_t_void(void (P::*function)(A)) : mFunction(function) {}
  void operator()(P* object, A argument) const { (object->*mFunction)(argument); }

private:
  void (P::*mFunction)(A);
};

/// F bound to the object it is called on.
template <class F> class binder1st_void {
public:
  binder1st_void(const F& function, typename F::object_type* object)
      : mFunction(function), mObject(object)
  {
  }
  void operator()(typename F::argument_type argument) const { mFunction(mObject, argument); }

private:
  F mFunction;
  typename F::object_type* mObject;
};

} // namespace qortl

/// The preview entity of a create prompt P: the binder B calls P back with
/// the stream. Drawn as every create prompt's preview is (standard display
/// and shaded regenerations only, nothing once the host aborts).
template <class P, class B> class QorUiJigEntity : public QorUiEntityForPromptCreate {
public:
  explicit QorUiJigEntity(const B& binder) : QorUiEntityForPromptCreate(nullptr), mBinder(binder) {}
  /// Calls the bound member function with the stream.
  void drawPreview(QorStreamKymo* stream) const override { mBinder(stream); }

private:
  B mBinder;
};

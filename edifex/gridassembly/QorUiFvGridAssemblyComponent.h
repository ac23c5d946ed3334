// QorUiFvGridAssemblyComponent.h - the form views of the component editor
// that edit one component: bound to the editor's document, each knows the
// name validator of the kind it edits, prepares its name boxes alike, and
// applies a committed name once, through the document.
#pragma once
#include <string>

#include "KyErrorStatus.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxNames.h"
#include "QorUiFvDynamic.h"

class QorImpObj;
class QorUiDocGaCompBase;
class QorUniqueNameValidator;

/// Sent by a view's distance and angle boxes after a committed value
/// (wParam the box's id, lParam its window).
inline constexpr UINT qorNotifyValueCommitted = WM_USER + 2000;
/// The same for its name boxes.
inline constexpr UINT qorNotifyNameCommitted = WM_USER + 2001;

class QorUiFvGridAssemblyComponent : public QorUiFvDynamic {
  DECLARE_DYNAMIC(QorUiFvGridAssemblyComponent)
public:
  /// The template comes from the plug-in's dialog resources.
  explicit QorUiFvGridAssemblyComponent(UINT templateId);

  QorUiDocGaCompBase* GetDocument() const;
  /// The names of the kind of component the view edits.
  virtual QorUniqueNameValidator* nameValidator() = 0;
  /// Limits the box to 255 characters with extended symbol names, else 31,
  /// gives it the validator's used and kept names and clears its current one.
  void setupNameBox(QorEditBoxSymbolName& box);
  /// The box checks against the names as they are now, the shown
  /// component's own name not counting as taken.
  void refreshNameBox(QorEditBoxSymbolName& box, const std::string& shownName);
  bool isRenaming() const { return mRenaming; }

protected:
  /// A rename through the document: 0 when applied, after which the box's
  /// changed flag is cleared; ignored (eInvalidInput) while a rename is under
  /// way. `rename` calls the document's operation for the component's kind.
  template <class Rename>
  Kymo::ErrorStatus applyName(QorEditBoxSymbolName& box, bool canRename, Rename rename);
  /// The document refreshes the preview after an applied change.
  void changed();
  /// A value the component refused is said with the text (formatted with
  /// the box's label) and the box shows `stored` again, staying changed; an
  /// accepted one clears the flag and the preview follows.
  void settleValue(QorEditBoxDist& box, Kymo::ErrorStatus status, unsigned refusedText,
                   double stored);
  /// The hints a pane of one component follows: hint 1 naming the pane
  /// reloads it (`load`), `renamed` of the shown component shows its name in
  /// the box, `removed` of it forgets it; false for any other hint.
  template <class T, class Load>
  bool followShown(LPARAM hint, CObject* hintObject, int renamed, int removed, T*& shown,
                   QorEditBoxSymbolName& box, Load load);

private:
  static constexpr LPARAM kHintViewKept = 1;
  /// The component a rename or a removal notice is about; null for none.
  static const QorImpObj* renamedComponent(const CObject* notice);
  static const QorImpObj* removedComponent(const CObject* notice);
  std::string shownName(const QorImpObj* component) const;
  void repaintWhole();
  bool mRenaming = false;
};

template <class Rename>
Kymo::ErrorStatus QorUiFvGridAssemblyComponent::applyName(QorEditBoxSymbolName& box, bool canRename,
                                                          Rename rename)
{
  if (mRenaming || !canRename)
    return Kymo::eInvalidInput;
  mRenaming = true;
  const Kymo::ErrorStatus status = rename(box);
  if (status == Kymo::eOk)
    box.valueChanged = false;
  mRenaming = false;
  return status;
}

template <class T, class Load>
bool QorUiFvGridAssemblyComponent::followShown(LPARAM hint, CObject* hintObject, int renamed,
                                               int removed, T*& shown, QorEditBoxSymbolName& box,
                                               Load load)
{
  if (hint == kHintViewKept) {
    if (hintObject == this) {
      load();
      repaintWhole();
    }
    return true;
  }
  if (hint == renamed) {
    if (shown && renamedComponent(hintObject) == shown) {
      box.setName(shownName(shown), false);
      box.showValue(nullptr);
    }
    return true;
  }
  if (hint == removed) {
    if (shown && removedComponent(hintObject) == shown)
      shown = nullptr;
    return true;
  }
  return false;
}

// QorUiFvGridAssemblyComponent.cpp - the document binding of the component
// editor's parameter views.
#include "QorUiFvGridAssemblyComponent.h"

#include "EdifexApp.h"
#include "KyWinPaint.h"
#include "QorShortcuts.h"
#include "QorUiDocGaCompBase.h"
#include "QorUniqueNameValidator.h"

// Ties the name and value boxes of the component views to the editor's document. Names are checked
// against the lists of the validator the derived view supplies; an accepted value leads to a
// preview update through changed. The two notice readers tell followShown which component a hint
// concerns, null when the hint object is of another class. Without a document no preview is
// updated and a shown name is empty.
IMPLEMENT_DYNAMIC(QorUiFvGridAssemblyComponent, QorUiFvDynamic)

QorUiFvGridAssemblyComponent::QorUiFvGridAssemblyComponent(UINT templateId)
    : QorUiFvDynamic(qorEdifexAppName(), templateId)
{
}

QorUiDocGaCompBase* QorUiFvGridAssemblyComponent::GetDocument() const
{
  // A document of another class gives null, just as no document does, so callers test the result.
  return dynamic_cast<QorUiDocGaCompBase*>(CView::GetDocument());
}

void QorUiFvGridAssemblyComponent::setupNameBox(QorEditBoxSymbolName& box)
{
  if (box.GetSafeHwnd())
    box.SetLimitText(qorLongSymbolNamesOn() ? 255 : 31);
  QorUniqueNameValidator* names = nameValidator();
  if (!names)
    return;
  box.setOtherTakenNames(&names->usedNameList());
  box.setTakenNames(&names->keptNames());
  names->clearCurrent();
}

void QorUiFvGridAssemblyComponent::refreshNameBox(QorEditBoxSymbolName& box,
                                                  const std::string& shownName)
{
  QorUniqueNameValidator* names = nameValidator();
  if (!names)
    return;
  // Set before the lists are fetched, so that the box receives them as they stand with shownName
  // as the current name.
  names->setCurrentName(shownName);
  box.setOtherTakenNames(&names->usedNameList());
  box.setTakenNames(&names->keptNames());
}

void QorUiFvGridAssemblyComponent::changed()
{
  if (QorUiDocGaCompBase* doc = GetDocument())
    doc->updatePreview(false);
}

void QorUiFvGridAssemblyComponent::settleValue(QorEditBoxDist& box, Kymo::ErrorStatus status,
                                               unsigned refusedText, double stored)
{
  if (status != Kymo::eOk) {
    qorShowWarning(qorEdifexText(refusedText, box.label).c_str());
    box.setValue(stored, false);
    box.showValue(nullptr);
    // Set after setValue and showValue, so the flag ends true whatever those calls do to it. The
    // preview is left alone, since the component still holds the stored value.
    box.valueChanged = true;
    return;
  }
  box.valueChanged = false;
  changed();
}

const QorImpObj* QorUiFvGridAssemblyComponent::renamedComponent(const CObject* notice)
{
  const auto* change = dynamic_cast<const QorUiDocGaCompBase::CNameChange*>(notice);
  return change ? change->component : nullptr;
}

const QorImpObj* QorUiFvGridAssemblyComponent::removedComponent(const CObject* notice)
{
  const auto* removal = dynamic_cast<const QorUiDocGaCompBase::CComponentNotice*>(notice);
  return removal ? removal->component : nullptr;
}

std::string QorUiFvGridAssemblyComponent::shownName(const QorImpObj* component) const
{
  const QorUiDocGaCompBase* doc = GetDocument();
  return doc ? doc->displayName(component) : std::string();
}

void QorUiFvGridAssemblyComponent::repaintWhole()
{
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

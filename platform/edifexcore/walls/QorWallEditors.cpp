// QorWallEditors.cpp - the wall editor records: their setters, checks and
// filing.
#include "QorWallEditors.h"

#include <algorithm>
#include <cmath>

#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"

// Holds the setters and checks of the wall's endcap and modifier editors, along with the class and
// filing definitions. Where a setter checks its value, it does so before asking for write access,
// so a rejected value returns an error with the object untouched. The endcap editor's setters all
// write through store, while the modifier component changes entries in its own list in place.
QOR_EDIFEX_DEFINE_CLASS(QorDbCutLineEditor, QorDbInplaceEditor, 129, "QOR_CUT_LINE_EDITOR")
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbWallEndcapEditor, QorDbInplaceEditor, 129,
                                   "QOR_WALL_ENDCAP_EDITOR")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbWallEndcapEditor, QorDbInplaceEditor)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbWallModifierEditor, QorDbInplaceEditor, 129,
                                   "QOR_WALL_MODIFIER_EDITOR")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbWallModifierEditor, QorDbInplaceEditor)
KYRX_DEFINE_MEMBERS(QorWallModifierEditorComponent, QorInplaceEditorComponent,
                    QorWallModifierEditorComponent::kCurrentVersion,
                    []() -> KyRxObject* { return new QorWallModifierEditorComponent; })
QOR_CLASS_INFO(QorWallModifierEditorComponent, QorInplaceEditorComponent, gQorEdifexCoreModule, -1,
               -1);

namespace {

// A single NaN or infinite coordinate is enough to reject the point.
bool isFinitePoint(const KyGePoint3d& point)
{
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

} // namespace

// Applies the same limits as setLength, setPoint and setSide to the record as a whole; both ends
// of the side range, 0 and kLastSide, are allowed.
bool QorWallEndcapEditorData::isValid() const
{
  return std::isfinite(length) && isFinitePoint(point) && side >= 0 && side <= kLastSide;
}

// The field is a reference into mData, so write access must be granted before the assignment. If
// it is refused, the old value stays and the caller gets the reason.
template <class T> Kymo::ErrorStatus QorDbWallEndcapEditor::store(T& field, const T& value)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWallEndcapEditor::setLength(double length)
{
  // Only NaN and infinity are turned away; zero and negative lengths are stored.
  return std::isfinite(length) ? store(mData.length, length) : Kymo::eInvalidInput;
}

// An index out of range reads as 0, which a caller can't tell from a stored 0; setSetting reports
// the same index as eInvalidIndex.
int QorDbWallEndcapEditor::setting(int index) const
{
  return index >= 0 && index < int(mData.settings.size()) ? mData.settings[std::size_t(index)] : 0;
}

Kymo::ErrorStatus QorDbWallEndcapEditor::setSetting(int index, int value)
{
  if (index < 0 || index >= int(mData.settings.size()))
    return Kymo::eInvalidIndex;
  return store(mData.settings[std::size_t(index)], value);
}

Kymo::ErrorStatus QorDbWallEndcapEditor::setEndcapStyleId(KyDbObjectId id)
{
  if (auto es = qorCheckNullOr<QorDbEndcapStyle>(id); es != Kymo::eOk)
    return es;
  return store(mData.endcapStyleId, id);
}

Kymo::ErrorStatus QorDbWallEndcapEditor::setPoint(const KyGePoint3d& point)
{
  return isFinitePoint(point) ? store(mData.point, point) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorDbWallEndcapEditor::setWorkingEndcapStyleId(KyDbObjectId id)
{
  if (auto es = qorCheckNullOr<QorDbEndcapStyle>(id); es != Kymo::eOk)
    return es;
  return store(mData.workingEndcapStyleId, id);
}

Kymo::ErrorStatus QorDbWallEndcapEditor::setOpeningEndcapStyleId(KyDbObjectId id)
{
  // This id is checked against the opening endcap style class, unlike the other two style ids,
  // which must be of QorDbEndcapStyle.
  if (auto es = qorCheckNullOr<QorDbOpeningEndcapStyle>(id); es != Kymo::eOk)
    return es;
  return store(mData.openingEndcapStyleId, id);
}

Kymo::ErrorStatus QorDbWallEndcapEditor::setOpeningId(KyDbObjectId id)
{
  return store(mData.openingId, id);
}

Kymo::ErrorStatus QorDbWallEndcapEditor::setSide(int side)
{
  if (side < 0 || side > QorWallEndcapEditorData::kLastSide)
    return Kymo::eInvalidInput;
  return store(mData.side, side);
}

Kymo::ErrorStatus QorDbWallEndcapEditor::setConfirmed(bool on)
{
  // Flags are held as integers, and writing exactly 1 or 0 keeps them to two values.
  return store(mData.confirmed, on ? 1 : 0);
}

Kymo::ErrorStatus QorDbWallEndcapEditor::setFixedTarget(bool on)
{
  return store(mData.fixedTarget, on ? 1 : 0);
}

Kymo::ErrorStatus QorWallModifierEditorComponent::addEntry(const QorWallModifierEditorEntry& entry)
{
  if (!entry.isValid())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return mData.entries.add(entry);
}

Kymo::ErrorStatus QorWallModifierEditorComponent::setEntryActive(int index, bool on)
{
  // The pointer leads into the list itself, so the assignment below changes the stored entry, not
  // a copy. An index without an entry is answered before write access is asked for.
  QorWallModifierEditorEntry* held = mData.entries.at(index);
  if (!held)
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  held->active = on ? 1 : 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWallModifierEditorComponent::setEntryModifier(int index,
                                                                   const QorWallModifier& modifier)
{
  QorWallModifierEditorEntry* held = mData.entries.at(index);
  if (!held)
    return Kymo::eInvalidIndex;
  if (!modifier.isValid())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Only the modifier is replaced; the entry's active flag stays as it was.
  held->modifier = modifier;
  return Kymo::eOk;
}

// Goes by list order, so with entries 1 and 3 active it returns entry 1. With none active the
// result is null, which callers must expect.
const QorWallModifierEditorEntry* QorWallModifierEditorComponent::firstActiveEntry() const
{
  for (int i = 0; i < entryCount(); ++i)
    if (entryAt(i)->active)
      return entryAt(i);
  return nullptr;
}

QorWallModifierEditorComponent* QorDbWallModifierEditor::modifierComponentAt(int index) const
{
  // The cast gives null for a component of another class, so the result needs a test before use.
  return QorWallModifierEditorComponent::cast(editor()->componentAt(index));
}

Kymo::ErrorStatus QorDbWallModifierEditor::addStyleId(std::vector<KyDbObjectId>& list,
                                                      KyDbObjectId id)
{
  // Null is tested separately because the style check alone lets a null id through; here both
  // cases give the same error.
  if (id.isNull() || qorCheckNullOr<QorDbWallModStyle>(id) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  // A style already listed counts as success and is not added twice. Since this comes before the
  // write check, it succeeds even when the editor isn't open for writing.
  if (std::find(list.begin(), list.end(), id) != list.end())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The list has to be one of this editor's own, as the write check above covers this object
  // alone.
  list.push_back(id);
  return Kymo::eOk;
}

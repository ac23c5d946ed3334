// QorDesc.cpp - description sinks and the value texts they share.
#include "QorDesc.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector2d.h"
#include "KyGeVector3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbDictRecord.h"
#include "QorDbEntity.h"
#include "QorDbVarsQdfSetup.h"
#include "QorTextUtils.h"

// Turns values of drawing objects into labelled text lines for a user. The base class formats
// lengths, angles, points, names and records and hands the result to addText, so a sink mainly
// decides what happens to one label and its text. QorDescInfo stores the pairs in two parallel
// lists for lookup or one joined text, whereas QorDescListCmd prints each line at once and keeps
// nothing. Labels for axes and failures come from the message resources, with fallbacks when a
// text is empty.
KYRX_DEFINE_MEMBERS(QorDesc, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorDescInfo, QorDesc, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorDescListCmd, QorDesc, 0, nullptr)
QOR_CLASS_INFO(QorDesc, KyRxObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDescInfo, QorDesc, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDescListCmd, QorDesc, gQorCoreModule, -1, -1);

namespace {
constexpr unsigned kFailedText = 14072;
// The ids are not consecutive, so they are listed by axis, in step with kAxisFallbacks: axis 1
// reads 14276 and falls back to Y.
constexpr unsigned kAxisTexts[] = {14272, 14276, 14278};
constexpr const char* kAxisFallbacks[] = {"X", "Y", "Z"};
// A floor for the label column in toText, so descriptions with only short labels all get the same
// column width.
constexpr std::size_t kMinLabelWidth = 15;
constexpr unsigned kItemLine = 13969;
constexpr unsigned kAxisLine = 13970;
constexpr unsigned kHeadingLine = 13971;

// Descriptions show points as the user sees them: in the working drawing's UCS.
KyGePoint3d toUserCoordinates(const KyGePoint3d& world)
{
  KyGeMatrix3d ucsToWorld;
  kydbUcsMatrix(ucsToWorld, hostApplicationServices()->workingDatabase());
  // The matrix leads from UCS to world, so its inverse is applied, and to a copy because the given
  // point is const.
  KyGePoint3d user = world;
  return user.transformBy(ucsToWorld.inverse());
}
} // namespace

// ---- shared ----

std::string QorDesc::axisLabel(int axis)
{
  // The axis must be 0, 1 or 2, as it indexes both tables directly.
  std::string text = qorCoreMessage(kAxisTexts[axis]);
  return text.empty() ? kAxisFallbacks[axis] : text;
}

std::string QorDesc::failureText(Kymo::ErrorStatus status)
{
  const std::string statusText = qorErrorStatusText(status);
  std::string text = qorCoreMessage(kFailedText, statusText);
  return text.empty() ? statusText : text;
}

Kymo::ErrorStatus QorDesc::entityText(KyDbObjectId id, std::string& text)
{
  KyDbOpenGuard<KyDbObject> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return entity.status();
  std::string handle;
  // With class text Wall, handle text 2F and description Outer this gives "Wall : 2F (Outer)".
  // Objects outside the family, or without a description, end after the handle.
  text = qorGetClassName(entity.get()) + " : " + qorGetHandleText(entity.get(), handle);
  const auto* family = QorDbEntity::cast(entity.get());
  if (family && !family->description().empty())
    text += " (" + family->description() + ")";
  return Kymo::eOk;
}

void QorDesc::addSymbolName(const std::string& label, KyDbObjectId id)
{
  if (id.isNull()) {
    addText(label, failureText(Kymo::eNullObjectId));
    return;
  }
  KyDbOpenGuard<KyDbSymbolTableRecord> record(id, KyDbOpenMode::eForRead);
  // A record that cannot be opened as a symbol table record still gets its line, with the
  // eInvalidInput text in place of the guard's own status.
  addText(label, record ? record->getName() : failureText(Kymo::eInvalidInput));
}

void QorDesc::addDictRecord(const std::string& label, KyDbObjectId id, bool preferRecordName)
{
  KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
  // Unlike addSymbolName, a null or unsuitable id adds no line at all.
  if (!record)
    return;
  std::string name;
  if (preferRecordName && !record->recordName().empty())
    name = record->recordName();
  else
    record->getEntryName(name);
  const std::string& description = record->description();
  addText(label, description.empty() ? name : name + " (" + description + ")");
}

void QorDesc::addCoordinates(const std::string& label, const KyGeVector3d& value, int unit,
                             int precision)
{
  // A heading with an empty value, then one length per axis, so one call makes four entries. The
  // values are shown as given, without the UCS conversion that addPoint3d applies.
  addText(label, {});
  const double coordinates[] = {value.x, value.y, value.z};
  for (int axis = 0; axis < 3; ++axis)
    addLength(axisLabel(axis), coordinates[axis], unit, precision);
}

void QorDesc::addVector3d(const std::string& label, const KyGeVector3d& value, int unit,
                          int precision)
{
  std::string text;
  // A vector is not converted to the UCS either.
  addText(label, qorFormatVector3d(value, text, unit, precision));
}

void QorDesc::addVector2d(const std::string& label, const KyGeVector2d& value, int unit,
                          int precision)
{
  std::string text;
  addText(label, qorFormatVector2d(value, text, unit, precision));
}

void QorDesc::addPoint3d(const std::string& label, const KyGePoint3d& value, int unit,
                         int precision)
{
  std::string text;
  addText(label, qorFormatPoint3d(toUserCoordinates(value), text, unit, precision));
}

void QorDesc::addPoint2d(const std::string& label, const KyGePoint2d& value, int unit,
                         int precision)
{
  std::string text;
  addText(label, qorFormatPoint2d(value, text, unit, precision));
}

// ---- QorDescInfo ----

void QorDescInfo::addText(const std::string& label, const std::string& text)
{
  // Both lists grow together; label(), value() and toText() rely on equal indexes belonging
  // together.
  mLabels.push_back(label);
  mValues.push_back(text);
}

void QorDesc::addLength(const std::string& label, double value, int unit, int precision)
{
  std::string text;
  addText(label, qorFormatLength(value, text, unit, precision));
}

void QorDesc::addAngle(const std::string& label, double radians, int unit, int precision)
{
  std::string text;
  addText(label, qorFormatAngle(radians, text, unit, precision));
}

void QorDesc::addInteger(const std::string& label, int value)
{
  std::string text;
  addText(label, qorFormatInt(value, text));
}

void QorDesc::addArea(const std::string& label, double area, KyDbDatabase* database)
{
  addText(label, qorDrawingAreaText(area, database));
}

void QorDesc::addVolume(const std::string& label, double volume, KyDbDatabase* database)
{
  addText(label, qorDrawingVolumeText(volume, database));
}

Kymo::ErrorStatus QorDescInfo::addEntity(const std::string& label, KyDbObjectId id)
{
  std::string text;
  // On failure nothing is stored and the caller only gets the status; QorDescListCmd prints the
  // failure as well.
  if (auto es = entityText(id, text); es != Kymo::eOk)
    return es;
  addText(label, text);
  return Kymo::eOk;
}

std::string QorDescInfo::label(int index) const
{
  // An index outside the list gives an empty string, so callers can probe without a range check.
  return index >= 0 && index < length() ? mLabels[index] : std::string();
}

std::string QorDescInfo::value(int index) const
{
  return index >= 0 && index < length() ? mValues[index] : std::string();
}

void QorDescInfo::clear()
{
  mLabels.clear();
  mValues.clear();
}

std::string QorDescInfo::toText() const
{
  std::size_t width = kMinLabelWidth;
  for (const std::string& label : mLabels)
    width = std::max(width, label.size());
  // As "%*s : %s" with one column more than the widest label.
  std::string text;
  // Labels are right-aligned. If the widest has 5 characters, the width stays 15 and that label
  // gets 11 spaces; if it has 20, it gets one. The width is at least each label's size, so the
  // unsigned subtraction cannot wrap.
  for (int i = 0; i < length(); ++i)
    text +=
        "\n" + std::string(width + 1 - mLabels[i].size(), ' ') + mLabels[i] + " : " + mValues[i];
  return text;
}

// ---- QorDescListCmd ----

void QorDescListCmd::addCoordinates(const std::string& label, const KyGeVector3d& value, int unit,
                                    int precision)
{
  // Replaces the base form because heading and axis rows have message layouts of their own,
  // different from the line that addText prints.
  qorPrintMessage("QorCore40", kHeadingLine, label);
  const double coordinates[] = {value.x, value.y, value.z};
  for (int axis = 0; axis < 3; ++axis) {
    std::string text;
    qorPrintMessage("QorCore40", kAxisLine, axisLabel(axis),
                    qorFormatLength(coordinates[axis], text, unit, precision));
  }
}

void QorDescListCmd::addText(const std::string& label, const std::string& text)
{
  qorPrintMessage("QorCore40", kItemLine, label, text);
}

Kymo::ErrorStatus QorDescListCmd::addEntity(const std::string& label, KyDbObjectId id)
{
  std::string text;
  const Kymo::ErrorStatus es = entityText(id, text);
  // The line is printed in both cases, so the listing shows why an entity is missing, and the
  // status still goes back to the caller.
  addText(label, es == Kymo::eOk ? text : failureText(es));
  return es;
}

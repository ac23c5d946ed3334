// QorDbDimensionStyle.cpp - dimension styles, their checks and filing, and
// their dictionary.
#include "QorDbDimensionStyle.h"

#include <cmath>

#include "QorDbDispPropsDimGroup.h"
#include "QorDesc.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"
#include "QorZelmClass.h"

// Keeps a dimension style's settings in one QorDimStyleData value, which the setters edit by
// handing qorZelmChange a small lambda. The limits stand in isValid rather than in the setters, so
// an edit and the rule it must meet are kept apart. The dictionary ties its name to this record
// class, and qorDefaultDimensionStyle goes through it to reach the standard record.
QOR_ZELM_DEFINE_CLASS(QorDbDimensionStyle, QorDbDictRecord, 129, "QOR_DIMENSION_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDimensionStyle, QorDbDictRecord)

KYRX_DEFINE_MEMBERS(QorDictDimensionStyle, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictDimensionStyle; })
QOR_CLASS_INFO(QorDictDimensionStyle, QorDict, gQorZelmCoreModule, -1, -1);

bool QorDimStyleData::isValid() const
{
  // Both chain limits are inclusive: 10 passes, 11 does not. The finite test is needed for
  // infinity, which would pass the test above zero.
  return chainCount >= kMinChains && chainCount <= kMaxChains && std::isfinite(markerSize) &&
         markerSize > 0.0;
}

Kymo::ErrorStatus QorDbDimensionStyle::setChainCount(int count)
{
  return qorZelmChange(*this, mData, [&](QorDimStyleData& d) { d.chainCount = count; });
}

Kymo::ErrorStatus QorDbDimensionStyle::setMarkerSize(double size)
{
  return qorZelmChange(*this, mData, [&](QorDimStyleData& d) { d.markerSize = size; });
}

Kymo::ErrorStatus QorDbDimensionStyle::setDispPropsId(KyDbObjectId id)
{
  // Null skips the class test, so it can clear an earlier choice.
  if (!id.isNull() && !qorDispDataOpensAs<QorDbDispPropsDimGroup>(id))
    return Kymo::eNotThatKindOfClass;
  return qorZelmChange(*this, mData, [&](QorDimStyleData& d) { d.dispProps = id; });
}

void QorDbDimensionStyle::describe(QorDesc& list) const
{
  QorDbDictRecord::describe(list);
  list.addInteger("Chains", mData.chainCount);
  list.addLength("Marker size", mData.markerSize);
}

QorDictDimensionStyle::QorDictDimensionStyle(KyDbDatabase* database)
    : QorDict(kName, QorDbDimensionStyle::desc(), nullptr, true, database)
{
}

QorDbDimensionStyle* qorCastToDimensionStyle(KyDbObject* object)
{
  return QorDbDimensionStyle::cast(object);
}

KyDbObjectId qorDefaultDimensionStyle(KyDbDatabase* database)
{
  QorDictDimensionStyle styles(database);
  return styles.isValid() ? styles.getStandardRecordId() : KyDbObjectId();
}

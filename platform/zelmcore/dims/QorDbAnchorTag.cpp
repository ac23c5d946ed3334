// QorDbAnchorTag.cpp - tag anchors: their offset, filing and preparation.
#include "QorDbAnchorTag.h"

#include <cmath>

#include "QorDbGeo.h"
#include "QorDbOpenings.h"
#include "QorEdifexFields.h"
#include "QorZelmClass.h"

// Keeps a tag anchor's offset, checks that the anchor can hold its tag, and derives the tag's
// place. `prepare` resolves the single reference and puts the opened element to the virtual
// `takesElement`, so the opening anchor narrows the check without a `prepare` of its own.
// `updateEcs` opens the referenced element whenever the placement is dirty and computes the
// location from it.
QOR_ZELM_DEFINE_CLASS(QorDbAnchorTag, QorDbAnchorToRef, 129, "QOR_ANCHOR_TAG")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbAnchorTag, QorDbAnchorToRef)
QOR_ZELM_DEFINE_CLASS(QorDbAnchorOpeningTag, QorDbAnchorTag, 129, "QOR_ANCHOR_OPENING_TAG")
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbAnchorOpeningTag, QorDbAnchorTag)

bool QorTagAnchorData::isValid() const
{
  return std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z);
}

Kymo::ErrorStatus QorDbAnchorTag::setOffset(const KyGeVector3d& offset)
{
  return qorZelmChange(*this, mData, [&](QorTagAnchorData& d) { d.offset = offset; });
}

Kymo::ErrorStatus QorDbAnchorTag::prepare()
{
  if (referenceCount() != 1)
    return Kymo::eInvalidInput;
  KyDbObjectId element;
  int relation = 0;
  if (auto es = getReference(0, element, relation); es != Kymo::eOk)
    return es;
  KyDbObject* opened = nullptr;
  if (auto es = kyDbOpenObject(opened, element, KyDbOpenMode::eForRead); es != Kymo::eOk)
    return es;
  // Asked while the element is still open; keeping the answer lets one `close` serve both
  // outcomes.
  const bool takes = takesElement(*opened);
  opened->close();
  return takes ? Kymo::eOk : Kymo::eInvalidInput;
}

void QorDbAnchorTag::updateEcs(QorEcsData& ecs)
{
  // An element that does not open or is no `QorDbGeo` leaves the location as it was. The base
  // class runs last, so it sees the new location.
  if (ecs.dirty) {
    if (KyDbObject* element = openReference()) {
      if (const auto* placed = QorDbGeo::cast(element))
        ecs.location = placed->location() + offset();
      element->close();
    }
  }
  QorDbAnchorToRef::updateEcs(ecs);
}

bool QorDbAnchorTag::takesElement(const KyDbObject&) const
{
  return true;
}

bool QorDbAnchorOpeningTag::takesElement(const KyDbObject& element) const
{
  return QorDbOpeningBase::cast(&element) != nullptr;
}

// QorDbAnchorTag.h - the anchors that hold a tag (a multi-view block
// reference) to the element it labels: anchors to references, with a
// preparation step the tag commands run before the tag is placed.
#pragma once
#include "QorDbAnchorToRef.h"
#include "QorEdifexClass.h"
#include "QorZelmCore.h"

struct QOR_ZELM_API QorTagAnchorData {
  /// The tag's offset from the element's location, in its coordinate system.
  KyGeVector3d offset;
  bool isValid() const;
  bool operator==(const QorTagAnchorData&) const = default;
  template <class F> void fields(F& f) { f.vector(140, offset); }
};

class QOR_ZELM_API QorDbAnchorTag : public QorDbAnchorToRef {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbAnchorTag, 41)

public:
  const KyGeVector3d& offset() const { return mData.offset; }
  /// eInvalidInput for an offset that is not finite.
  Kymo::ErrorStatus setOffset(const KyGeVector3d& offset);
  /// Ready to anchor a tag: the anchor refers to exactly one element, which
  /// opens. eInvalidInput when it refers to none or several, or what the
  /// element class needs is missing.
  virtual Kymo::ErrorStatus prepare();
  /// The tag stands at its element's location moved by the offset, so that
  /// it follows the element wherever that goes.
  void updateEcs(QorEcsData& ecs) override;

protected:
  /// Whether the anchor may hold a tag of the element.
  virtual bool takesElement(const KyDbObject& element) const;

private:
  QorTagAnchorData mData;
};

/// The anchor of a tag to a door, window or opening.
class QOR_ZELM_API QorDbAnchorOpeningTag : public QorDbAnchorTag {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbAnchorOpeningTag, 41)

protected:
  bool takesElement(const KyDbObject& element) const override;
};

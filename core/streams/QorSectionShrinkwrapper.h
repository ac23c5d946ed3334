// QorSectionShrinkwrapper.h - gathers the outline of the faces a section
// cut into bodies, as one profile in the section's coordinates.
#pragma once
#include <memory>

#include "KyGeMatrix3d.h"
#include "KyGeTol.h"

namespace Formix {
class Body;
}
class KyDbDatabase;
class QorGeProfile;

class QorSectionShrinkwrapper {
public:
  /// Cut faces carry this face attribute.
  static constexpr std::uintptr_t kCutFace = 64;

  QorSectionShrinkwrapper();
  ~QorSectionShrinkwrapper();
  QorSectionShrinkwrapper(const QorSectionShrinkwrapper&) = delete;
  QorSectionShrinkwrapper& operator=(const QorSectionShrinkwrapper&) = delete;

  /// The world-to-section matrix and a tight union tolerance for the drawing.
  void setUp(const KyGeMatrix3d& toSection, KyDbDatabase* database);
  /// Unites the outline of every cut face of the body that faces the
  /// section's viewer into the outline; a face without an outline, or one
  /// whose union fails, leaves it as it was.
  void addBody(const Formix::Body& body);
  /// Null until a face was gathered.
  const QorGeProfile* outline() const { return mOutline.get(); }

private:
  void unite(std::unique_ptr<QorGeProfile> face);

  KyGeMatrix3d mToSection;
  KyGeTol mTolerance;
  std::unique_ptr<QorGeProfile> mOutline;
};

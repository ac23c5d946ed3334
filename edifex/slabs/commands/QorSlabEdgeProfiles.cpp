// QorSlabEdgeProfiles.cpp - the edge-profile test of a selection and the
// rectangles that new slab edge styles take as fascia and soffit.
#include "QorSlabEdgeProfiles.h"

#include <algorithm>
#include <cmath>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbSlabBase.h"
#include "QorInplaceEditor.h"
#include "QorRailingProfileCommands.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"
#include "QorUiMenu.h"

namespace {

// Tests a selection for edge profiles, makes default profile rectangles and adjusts the in-place
// edit's menu item. The test goes from slab to rings to edges and opens each edge's style for
// read. Both rectangle makers refuse a zero size with their own message, then hand proportions and
// an insertion corner to one shared maker, which alone passes the caller's id on to be set. The
// menu rule stands apart and relies on a flag its caller has worked out.
enum : unsigned { kFirstProfileZero = 4263, kSecondProfileZero = 4248 };

/// The justification codes of a rectangle's lower-left and lower-right corners.
constexpr int kLowerLeft = 6, kLowerRight = 8;

/// Whether the edge style gives its edges a fascia or soffit profile.
bool slabEdgeStyleHasProfile(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
  const auto* style = dynamic_cast<const QorSlabEdgeStyleBase*>(record.get());
  // Each half needs both conditions: an id kept while its profile is switched off doesn't count,
  // nor does a profile switched on with a null id.
  return style && ((style->data().fascia.use && !style->data().fascia.profileId.isNull()) ||
                   (style->data().soffit.use && !style->data().soffit.profileId.isNull()));
}

bool slabEdgeProfileSizeIsZero(double size, unsigned message)
{
  // Compared with the point tolerance instead of exact 0, so a size too small to give distinct
  // corners is refused too.
  if (std::abs(size) > KyGeContext::gTol.equalPoint())
    return false;
  qorSlabSay(message);
  return true;
}

} // namespace

bool qorSlabHasEditableEdgeProfile(const KyDbObjectIdArray& ids)
{
  if (ids.size() != 1)
    return false;
  KyDbOpenGuard<QorDbSlabBase> slab(ids.front(), KyDbOpenMode::eForRead);
  if (!slab)
    return false;
  // Hole rings count as well as the outer one; the first edge with a profile ends the search.
  for (int r = 0; r < slab->outline().ringCount(); ++r)
    for (const QorSlabEdge& edge : slab->outline().ringAt(r)->edges)
      if (!edge.edgeStyleId.isNull() && slabEdgeStyleHasProfile(edge.edgeStyleId))
        return true;
  return false;
}

bool qorAddRectangleProfileDef(KyDbDatabase* database, double width, double height, bool corner,
                               const char* name, KyDbObjectId& id)
{
  return qorCreateRectangleProfileDef(database, width, height, corner ? kLowerLeft : kLowerRight,
                                      name, id);
}

bool qorAddFirstEdgeProfileDef(KyDbDatabase* database, double size, const char* name,
                               KyDbObjectId& id)
{
  // The size test runs first, so a refused size creates no definition. A size of 200 gives a
  // rectangle 100 wide and 200 high.
  return !slabEdgeProfileSizeIsZero(size, kFirstProfileZero) &&
         qorAddRectangleProfileDef(database, size / 2.0, size, true, name, id);
}

bool qorAddSecondEdgeProfileDef(KyDbDatabase* database, double size, const char* name,
                                KyDbObjectId& id)
{
  // Proportions are swapped against the fascia: a size of 200 gives 200 wide and 100 high.
  return !slabEdgeProfileSizeIsZero(size, kSecondProfileZero) &&
         qorAddRectangleProfileDef(database, size, size / 2.0, false, name, id);
}

void qorSlabPrepareInplaceItem(QorUiMenu& menu, KyDbObjectId id, bool shown, unsigned itemId)
{
  if (!shown) {
    std::erase_if(menu.items(), [itemId](const QorUiMenuItem& item) { return item.id == itemId; });
    return;
  }
  if (!qorHasInplaceEdits(id.database()))
    return;
  for (QorUiMenuItem& item : menu.items())
    if (item.id == itemId)
      item.state |= MF_GRAYED;
}

// QorEdifexAppGroups.cpp - the order in which the building-element groups
// register; the groups of each element join it as their commands land.
#include "QorEdifexAppGroups.h"

#include "QorUiCmdAnchorEdifex.h"
#include "QorUiCmdBdgElevLine.h"
#include "QorUiCmdBdgSection.h"
#include "QorUiCmdBdgSectionLine.h"
#include "QorUiCmdCeilingGrid.h"
#include "QorUiCmdCurtainWallLayout.h"
#include "QorUiCmdCurtainWallUnit.h"
#include "QorUiCmdCutLine.h"
#include "QorUiCmdDoor.h"
#include "QorUiCmdDoorStyle.h"
#include "QorUiCmdEndcapStyle.h"
#include "QorUiCmdGridAssembly.h"
#include "QorUiCmdOpenFiller.h"
#include "QorUiCmdOpening.h"
#include "QorUiCmdOpeningBase.h"
#include "QorUiCmdOpeningEndcapStyle.h"
#include "QorUiCmdRailing.h"
#include "QorUiCmdRailingStyle.h"
#include "QorUiCmdRoof.h"
#include "QorUiCmdRoofSlab.h"
#include "QorUiCmdSlab.h"
#include "QorUiCmdSlabStyle.h"
#include "QorUiCmdSpace.h"
#include "QorUiCmdSpaceBoundary.h"
#include "QorUiCmdStair.h"
#include "QorUiCmdStairStyle.h"
#include "QorUiCmdWall.h"
#include "QorUiCmdWallModStyle.h"
#include "QorUiCmdWallStyle.h"
#include "QorUiCmdWindow.h"
#include "QorUiCmdWindowAssembly.h"
#include "QorUiCmdWindowStyle.h"

namespace {

template <class Group> std::unique_ptr<QorUiCmd> makeEdifexGroup()
{
  return std::make_unique<Group>();
}

} // namespace

const std::vector<QorEdifexGroupFactory>& qorEdifexCommandGroupFactories()
{
  static const std::vector<QorEdifexGroupFactory> kFactories = {
      &makeEdifexGroup<QorUiCmdSpace>,
      &makeEdifexGroup<QorUiCmdSpaceBoundary>,
      &makeEdifexGroup<QorUiCmdWall>,
      &makeEdifexGroup<QorUiCmdWallStyle>,
      &makeEdifexGroup<QorUiCmdOpeningBase>,
      &makeEdifexGroup<QorUiCmdOpenFiller>,
      &makeEdifexGroup<QorUiCmdOpening>,
      &makeEdifexGroup<QorUiCmdDoorStyle>,
      &makeEdifexGroup<QorUiCmdDoor>,
      &makeEdifexGroup<QorUiCmdWindowStyle>,
      &makeEdifexGroup<QorUiCmdWindow>,
      &makeEdifexGroup<QorUiCmdEndcapStyle>,
      &makeEdifexGroup<QorUiCmdWallModStyle>,
      &makeEdifexGroup<QorUiCmdApp>,
      &makeEdifexGroup<QorUiCmdCeilingGrid>,
      &makeEdifexGroup<QorUiCmdAnchorEdifex>,
      &makeEdifexGroup<QorUiCmdBdgSection>,
      &makeEdifexGroup<QorUiCmdBdgSectionLine>,
      &makeEdifexGroup<QorUiCmdBdgElevLine>,
      &makeEdifexGroup<QorUiCmdRoof>,
      &makeEdifexGroup<QorUiCmdRoofSlab>,
      &makeEdifexGroup<QorUiCmdRoofSlabStyle>,
      &makeEdifexGroup<QorUiCmdRoofSlabEdgeStyle>,
      &makeEdifexGroup<QorUiCmdStair>,
      &makeEdifexGroup<QorUiCmdStairStyle>,
      &makeEdifexGroup<QorUiCmdStairWinderStyle>,
      &makeEdifexGroup<QorUiCmdRailing>,
      &makeEdifexGroup<QorUiCmdCurtainWallLayout>,
      &makeEdifexGroup<QorUiCmdCurtainWallUnit>,
      &makeEdifexGroup<QorUiCmdWindowAssembly>,
      &makeEdifexGroup<QorUiCmdGridAssembly>,
      &makeEdifexGroup<QorUiCmdSlab>,
      &makeEdifexGroup<QorUiCmdSlabStyle>,
      &makeEdifexGroup<QorUiCmdSlabEdgeStyle>,
      &makeEdifexGroup<QorUiCmdOpeningEndcapStyle>,
      &makeEdifexGroup<QorUiCmdCutLine>,
      &makeEdifexGroup<QorUiCmdRailingStyle>,
  };
  return kFactories;
}

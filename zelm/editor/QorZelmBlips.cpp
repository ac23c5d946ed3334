// QorZelmBlips.cpp - the temporary markers and the pixel sizes they are drawn at.
#include "QorZelmBlips.h"

#include <array>

#include "KyEdColors.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyResBuf.h"

namespace {

/// What `draw` answers when the host refused any of the marker's vectors.
constexpr Kymo::ErrorStatus kBlipVectorRefused = Kymo::ErrorStatus(122);

} // namespace

bool KymoBlip::drawVector(const KyGePoint3d& from, const KyGePoint3d& to) const
{
  const double start[3] = {from.x, from.y, from.z};
  const double end[3] = {to.x, to.y, to.z};
  return kyedGrDraw(start, end, mColor.colorIndex(), 0) == kKyEdNormal;
}

Kymo::ErrorStatus KymoLineBlip::draw()
{
  return drawVector(position(), mEnd) ? Kymo::eOk : kBlipVectorRefused;
}

Kymo::ErrorStatus KymoCrossBlip::draw()
{
  const KyGePoint3d& p = position();
  // The size is the full width, so half of it goes to each side: size 10 at (0, 0) gives strokes
  // between -5 and 5 in x and y.
  const double h = size() / 2.0;
  // Both strokes are drawn even when the host refused the first.
  const bool first = drawVector({p.x - h, p.y - h, p.z}, {p.x + h, p.y + h, p.z});
  const bool second = drawVector({p.x + h, p.y - h, p.z}, {p.x - h, p.y + h, p.z});
  return first && second ? Kymo::eOk : kBlipVectorRefused;
}

Kymo::ErrorStatus KymoRemovedPointBlip::draw()
{
  const KyGePoint3d& p = position();
  const double r = size() / 2.0;
  // The factor is the cosine of 45 degrees, which puts the diagonal corners at the same distance
  // from the centre as the axis ones: size 10 gives r = 5 and d of about 3.54.
  const double d = 0.70710678 * r;
  const std::array<KyGePoint3d, 8> corner = {KyGePoint3d(p.x + r, p.y, p.z),
                                             {p.x + d, p.y + d, p.z},
                                             {p.x, p.y + r, p.z},
                                             {p.x - d, p.y + d, p.z},
                                             {p.x - r, p.y, p.z},
                                             {p.x - d, p.y - d, p.z},
                                             {p.x, p.y - r, p.z},
                                             {p.x + d, p.y - d, p.z}};
  bool drawn = true;
  // The remainder closes the outline, joining corner 7 to corner 0. The call stands left of the &&
  // so that a refused vector does not stop the later ones from being drawn.
  for (std::size_t i = 0; i < corner.size(); ++i)
    drawn = drawVector(corner[i], corner[(i + 1) % corner.size()]) && drawn;
  // Corners four places apart are opposite each other, so 1 to 5 and 3 to 7 are the two diagonals.
  drawn = drawVector(corner[1], corner[5]) && drawn;
  drawn = drawVector(corner[3], corner[7]) && drawn;
  return drawn ? Kymo::eOk : kBlipVectorRefused;
}

double qorPixelsToWorld(int n)
{
  KyGePoint3d first, second;
  kyedCoordFromPixelToWorld(0, 0, first);
  kyedCoordFromPixelToWorld(n - 1, 0, second);
  return second.x - first.x;
}

double qorPickBoxWorldSize()
{
  resbuf pickBox{};
  kyedGetVar("PICKBOX", &pickBox);
  // The count passed includes both end pixels: PICKBOX 3 passes 5, which measures from pixel 0 to
  // pixel 4.
  return qorPixelsToWorld(pickBox.resval.rint + 2);
}

void qorSetFromHostDisplayColor(KyCmColor& color)
{
  KyEdColorSettings settings;
  if (!kyedGetCurrentColors(&settings))
    return;
  // The lowest byte is red: 0x332211 gives red 0x11, green 0x22 and blue 0x33.
  const std::uint32_t rgb = settings.temporaryMarks;
  color.setColorMethod(KyCm::kByColor);
  color.setRGB(std::uint8_t(rgb & 0xFF), std::uint8_t((rgb >> 8) & 0xFF),
               std::uint8_t((rgb >> 16) & 0xFF));
}

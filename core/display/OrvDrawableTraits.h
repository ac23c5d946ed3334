// OrvDrawableTraits.h - the drawable traits of the visualisation host, which
// the library registers by name so that the stream to the host can tell
// them apart from plain traits and tell them what it draws.
#pragma once
#include "KyGiDrawable.h"

/// Traits that want the names of the objects and blocks being drawn and a
/// mark around bodies drawn with render materials; the marks do nothing here.
class OrvDrawableTraits : public KyGiDrawableTraits {
public:
  KYRX_DECLARE_MEMBERS(OrvDrawableTraits)
  virtual void setOwnerName(const char* /*name*/, const char* /*value*/) {}
  virtual void setBlockName(const char* /*name*/, const char* /*value*/) {}
  virtual void setDrawingMaterialBody(bool /*on*/) {}
};

// QorToolBase.h - what the viewers use of a tool of the tool palette: the
// object it holds and the drawing of that object's style with the tool
// applied. The palette's tools derive from it.
#pragma once

class QorStreamKymo;
struct IUnknown;

class QorToolBase {
public:
  virtual ~QorToolBase() = default;
  /// The automation object of the object the tool holds (the tool keeps
  /// it); null when it holds none.
  virtual IUnknown* propertyStateInterface() = 0;
  /// Draws a copy of the held object's style, with the tool applied, into
  /// the stream; false when it drew nothing.
  virtual bool exportHeldStyle(QorStreamKymo* stream) = 0;
};

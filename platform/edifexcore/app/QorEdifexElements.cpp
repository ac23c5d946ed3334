// QorEdifexElements.cpp - the element classes and their open helpers.
#include "QorEdifexElements.h"

#include "QorEdifexClassDefs.h"

// The proxy flags of the family's placed entities.
#define QOR_EDIFEX_DEFINE_ELEMENT(NAME, BASE, DXFNAME)                                             \
  QOR_EDIFEX_DEFINE_CLASS(QorDb##NAME, BASE, 893, DXFNAME)                                         \
  Kymo::ErrorStatus qorOpen##NAME(QorDb##NAME*& element, KyDbObjectId id, KyDbOpenMode mode,       \
                                  bool openErased)                                                 \
  {                                                                                                \
    return QorDb##NAME::open(element, id, mode, openErased);                                       \
  }
QOR_EDIFEX_ELEMENTS(QOR_EDIFEX_DEFINE_ELEMENT)
#undef QOR_EDIFEX_DEFINE_ELEMENT

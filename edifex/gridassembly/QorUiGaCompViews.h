// QorUiGaCompViews.h - the views the component editor's document puts into
// the panes of its splitter. They hold what the document asks of them (the
// element groups' kinds, the element list's kind and rows) and otherwise
// show nothing yet.
#pragma once
#include <vector>

#include "KyAfxFrame.h"

class QorImpObj;

class QorUiFvGridDefinitionEditor : public CView {
  DECLARE_DYNCREATE(QorUiFvGridDefinitionEditor)
};

/// One item per component kind group.
class QorUiLvElementGroups : public CView {
  DECLARE_DYNCREATE(QorUiLvElementGroups)
public:
  /// The component kind (2 to 5) of a group item; -1 for none.
  int kindOfItem(int item) const;
  std::vector<int> kinds;
};

/// The components of one kind, one row each.
class QorUiFvElementList : public CView {
  DECLARE_DYNCREATE(QorUiFvElementList)
public:
  /// The component of a row; null for none.
  QorImpObj* itemData(int index) const;
  int kind = -1;
  std::vector<QorImpObj*> rows;
};

class QorUiFvInfillParameterEditor : public CView {
  DECLARE_DYNCREATE(QorUiFvInfillParameterEditor)
};

class QorUiFvDivisionParameterEditor : public CView {
  DECLARE_DYNCREATE(QorUiFvDivisionParameterEditor)
};

class QorUiFvEdgeParameterEditor : public CView {
  DECLARE_DYNCREATE(QorUiFvEdgeParameterEditor)
};

class QorUiFvMessage : public CView {
  DECLARE_DYNCREATE(QorUiFvMessage)
};

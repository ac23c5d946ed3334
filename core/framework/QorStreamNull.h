// QorStreamNull.h - the output stream that draws nothing, for callers that
// only ask a stream questions or run drawing code without output.
#pragma once
#include "QorStreamKymo.h"

/// One process-wide instance (`qorNullStream`).
class QorStreamNull : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamNull)
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
};

/// The shared null stream.
QorStreamNull& qorNullStream();

// QorAuditReporter.cpp - audit findings of references.
#include "QorAuditReporter.h"

#include "KyDbDatabase.h"
#include "KyDbObject.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"

namespace {
unsigned messageIdOf(int kind)
{
  switch (kind) {
  case 1:
    return 13600;
  case 2:
    return 13597;
  case 3:
    return 14337;
  default:
    return 0;
  }
}

std::string drawingName(const KyDbDatabase* database)
{
  std::string name;
  if (!database || database->getFilename(name) != Kymo::eOk || name.empty())
    return "UNNAMED";
  return name;
}
} // namespace

bool QorAuditReporter::fixErrors() const
{
  return mAuditInfo ? mAuditInfo->fixErrors() : mFixFlag;
}

void QorAuditReporter::errorsFound(int count) const
{
  if (mAuditInfo)
    mAuditInfo->errorsFound(count);
}

void QorAuditReporter::errorsFixed(int count) const
{
  if (mAuditInfo)
    mAuditInfo->errorsFixed(count);
}

void QorAuditReporter::report(const std::string& name, KyDbObjectId id, int kind,
                              const std::string& value)
{
  if (mQuiet)
    return;
  const unsigned messageId = messageIdOf(kind);
  const std::string message = messageId ? qorCoreMessage(messageId) : std::string();
  if (mAuditInfo) {
    mAuditInfo->printError(name, "", message, value);
    return;
  }
  if (!mHeaderPrinted) {
    mHeaderPrinted = true;
    kyutPrintf("%s", qorCoreMessage(13598, drawingName(mDatabase)).c_str());
  }
  const std::string object = qorCoreMessage(14338, name, id.handle().text());
  kyutPrintf("%s", qorCoreMessage(13599, object, message, value).c_str());
}

void QorAuditReporter::reportObject(const KyDbObject* object, int kind, const std::string& value)
{
  if (object && object->isA())
    report(object->isA()->name(), object->objectId(), kind, value);
}

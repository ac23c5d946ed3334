// QorClassificationExecutiveManager.h - the per-drawing classification
// definitions of the process.
#pragma once

/// Created and deleted by the services object.
class QorClassificationExecutiveManager {};

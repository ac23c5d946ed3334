// QorZelmCore.h - what the regional object library QorZelmCore40 offers its
// plug-ins: the export mark.
#pragma once

/// Marks what the library exports; everything else stays inside it.
#define QOR_ZELM_API __attribute__((visibility("default")))

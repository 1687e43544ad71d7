#pragma once
// What a field of the window shows when it holds no value.
#include <QString>

inline const QString kNone = QStringLiteral("---");

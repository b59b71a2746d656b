#pragma once

#include <QApplication>

namespace custos::ui {

// The hourglass for the length of one command.
class Clessidra final {
public:
    Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Clessidra() { QApplication::restoreOverrideCursor(); }
    Clessidra(const Clessidra&) = delete;
    Clessidra& operator=(const Clessidra&) = delete;
};

} // namespace custos::ui

#pragma once

class QWidget;

namespace qalvor {

class AppContext;
class ClassesPage;

// The classes page as the office uses it: with the students' part of its work (the student import
// tab and what class and subject changes ask of the students' records).
ClassesPage *newClassesPage(AppContext &context, QWidget *parent = nullptr);

} // namespace qalvor

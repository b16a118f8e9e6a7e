#pragma once
// Opening the course screens from the main window's menu: each one becomes a child window of
// the window's multi-document area ("&Períodos", "Al&umnos", "&Carga de Notas").

class QWidget;

// 'principal' is the main window; without one the screen opens as a window of its own.
void AbrePeriodos(QWidget* principal);
void AbreAlumnos(QWidget* principal);
void AbreCargaNotas(QWidget* principal);

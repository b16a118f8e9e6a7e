#pragma once
// The console's last twenty statements, kept per user in the terminal's settings store with the
// editor's last text.

#include <QString>
#include <QStringList>
#include <QVector>

class HistorialSQL {
public:
    static constexpr int Filas = 20;

    HistorialSQL();

    // The statement of row 'fila' (0 to 19); empty when the row holds none.
    QString sentencia(int fila) const;
    // Keeps a statement (trimmed): nothing when it is blank or a row already holds it (case
    // ignored); else it takes the first empty row or, with none empty, every statement moves
    // down one row, the last is lost and it takes the first. True when the rows changed.
    bool Guarda(const QString& texto);
    // Empties a row.
    void Elimina(int fila);
    // The rows as the history grid shows them: column "Nro" ("1" to "20"), then the statements.
    QVector<QStringList> arreglo() const;

    // Reads the rows from the store (each trimmed).
    void Carga();
    // Writes the section anew: the rows holding a statement and, as "Ultima", the editor's
    // text; commands ("@@") are never written.
    void Graba(const QString& ultima) const;
    // The editor's last text kept in the store, trimmed.
    static QString Ultima();
    // "Consultas Sql" followed by the user's name.
    static QString Seccion();

private:
    QStringList filas_;
};

/*
 * Checks the settings store used in place of the registry. Values are written and read by section
 * and name, and a backslash subkey is a section of its own. Any read of a missing value, an empty
 * value or a value that is not plain text or a number gives an empty string. SeccionUsuario builds
 * per-user subkeys from the current user's name.
 */
#include "Entorno.h"

#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/RutinasGenerales.h"

#include <QFile>

using namespace Registry;

class Registro : public Entorno {};

TEST_F(Registro, MissingAndEmptyValuesReadAsEmpty) {
    EXPECT_EQ(LeeRegistro("Varios", "Maximizado"), "");
    GrabaRegistro("Varios", "Maximizado", "");
    EXPECT_EQ(LeeRegistro("Varios", "Maximizado"), "");
    GrabaRegistro("Varios", "Maximizado", "N");
    EXPECT_EQ(LeeRegistro("Varios", "Maximizado"), "N");
}

TEST_F(Registro, SubkeysAreSectionsOfTheirOwn) {
    // Both subkeys share the parent "Emails", yet deleting Juan's leaves Pedro's value in place,
    // as the last check shows.
    GrabaRegistro("Emails\\Juan", "00", "a@x");
    GrabaRegistro("Emails\\Pedro", "00", "b@y");
    EXPECT_EQ(LeeRegistro("Emails\\Juan", "00"), "a@x");
    EXPECT_EQ(LeeRegistro("Emails\\Pedro", "00"), "b@y");
    BorraClaveRegistro("Emails\\Juan");
    EXPECT_EQ(LeeRegistro("Emails\\Juan", "00"), "");
    EXPECT_EQ(LeeRegistro("Emails\\Pedro", "00"), "b@y");
}

TEST_F(Registro, DeletingValues) {
    GrabaRegistro("Varios", "Left", "100");
    // Deleting a value that was never written must return quietly; Left, which was written, is the
    // only one removed.
    BorraValorRegistro("Varios", "Top"); // missing: nothing happens
    BorraValorRegistro("Varios", "Left");
    EXPECT_EQ(LeeRegistro("Varios", "Left"), "");
}

TEST_F(Registro, TextsWithSeparatorsKeepTheirValue) {
    const QString sql = "SELECT A, B FROM T WHERE X = 'a;b' -- \\ \"";
    GrabaRegistro("Consultas Sql", "1Sentencia", sql);
    EXPECT_EQ(LeeRegistro("Consultas Sql", "1Sentencia"), sql);
}

TEST_F(Registro, NumbersReadAsDecimalTextAndOtherKindsAsEmpty) {
    QFile f(ArchivoRegistro());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is written by hand in QSettings' ini form so that Width holds a stored variant,
    // Lista a comma list and Top a plain number; the two numeric ones come back as decimal text,
    // "256" and "12", and the list comes back empty.
    f.write("[Varios]\nWidth=@Variant(\\0\\0\\0\\x2\\0\\0\\x1\\0)\nLista=a, b\nTop=12\n");
    f.close();
    EXPECT_EQ(LeeRegistro("Varios", "Width"), "256");
    EXPECT_EQ(LeeRegistro("Varios", "Lista"), "");
    EXPECT_EQ(LeeRegistro("Varios", "Top"), "12");
}

TEST_F(Registro, UserSectionsUseTheProperNameOfTheUser) {
    // The trailing blanks of the user name are dropped and the name is put in proper case before
    // it becomes the subkey, so "PROFE   " gives "Profe"; with no user the section is left as
    // given.
    estado().UsuarioActual = "PROFE   ";
    EXPECT_EQ(RutinasGenerales::SeccionUsuario("Emails"), "Emails\\Profe");
    estado().UsuarioActual = "";
    EXPECT_EQ(RutinasGenerales::SeccionUsuario("Consultas Sql"), "Consultas Sql");
    EXPECT_EQ(RutinasGenerales::ProperName("  juan PEREZ-gomez "), "Juan Perez-Gomez");
}

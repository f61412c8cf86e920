/*
 * Drives the add dialog the way a user does, with clicks and keys on controls found by object
 * name, and compares what Options().Settings(), Name() and Directory() then report. One group of
 * tests loads settings and watches the option controls through showings and language switches. The
 * other group works on a temporary folder or on the drive list and follows the folder tree, the
 * file list and the name box. File system rows load asynchronously, so those tests fetch a row
 * through WaitForRow before clicking it.
 */
#include "ui/dialogs/Add.h"

#include "AddExtractSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class AddTest : public QObject {
    Q_OBJECT

private slots:
    void cipherListNamesTheCipherOfTheFormat_data();
    void cipherListNamesTheCipherOfTheFormat();
    void cipherListIsHiddenAtEachShowingAndFollowsTheEncryptBox();
    void settingsGoBackAsLoadedAndChanged();
    void filterBoxIsNeverVisible();
    void languageSwitchRefillsTheListsWithoutSelection_data();
    void languageSwitchRefillsTheListsWithoutSelection();
    void choosingAFileWritesItsName();
    void doubleClickingAFileAccepts();
    void driveSelectorMovesTheFolders();
    void nameKeepsItsTextBetweenShowings();
    void foldersMadeOrRemovedOutsideShowAtTheNextShowing();

private:
    // A folder holding two files and a subfolder (which the file list leaves out) with a
    // third file.
    static void MakeSourceFolder(const QTemporaryDir& folder);
};

void AddTest::MakeSourceFolder(const QTemporaryDir& folder) {
    // The subfolder has to exist before the loop, because opening a file for writing does not
    // create the folder in its path.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    for (const char* name : {"alpha.txt", "beta.dat", "sub/gamma.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void AddTest::cipherListNamesTheCipherOfTheFormat_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("cipher");
    QTest::newRow("format 1") << 1 << QStringLiteral("Blowfish");
    QTest::newRow("format 2") << 2 << QStringLiteral("XChaCha20-Poly1305");
}

// The one cipher an add to an archive of the format encrypts with, whatever the format of
// the showing before.
void AddTest::cipherListNamesTheCipherOfTheFormat() {
    QFETCH(int, format);
    QFETCH(QString, cipher);
    TAdd dialog;
    const auto* ciphers = Control<QComboBox>(&dialog, "cmbCryptoType");
    // Both starting formats run on the same dialog, so each row covers a change and a repeat. For
    // format 2 the loads are 1, 2, 2, 2, and after each second load the list must hold
    // XChaCha20-Poly1305 alone.
    for (const int before : {1, 2}) {
        dialog.Options().Load({}, {.Format = before});
        dialog.Options().Load({.EncryptFiles = true}, {.Format = format});
        QCOMPARE(ItemTexts(ciphers), QStringList{cipher});
        // The single entry must also be selected, not just listed.
        QCOMPARE(ciphers->currentText(), cipher);
    }
}

void AddTest::cipherListIsHiddenAtEachShowingAndFollowsTheEncryptBox() {
    TAdd dialog;
    auto* encrypt = Control<QCheckBox>(&dialog, "cbCryptFiles");
    const auto* ciphers = Control<QComboBox>(&dialog, "cmbCryptoType");
    dialog.Options().Load({.EncryptFiles = true}, {});
    dialog.show();
    QVERIFY(encrypt->isChecked());
    // A ticked box alone does not show the list; it stays hidden until the box is clicked.
    QVERIFY(!ciphers->isVisible());

    // Taken before the clicks to prove that revealing the list leaves the dialog's size unchanged.
    const QSize size = dialog.size();
    QTest::mouseClick(encrypt, Qt::LeftButton);
    QVERIFY(!ciphers->isVisible());
    QTest::mouseClick(encrypt, Qt::LeftButton);
    QVERIFY(ciphers->isVisible());
    QCOMPARE(dialog.size(), size);

    // The list was visible when the dialog closed, so this second showing proves that the hiding
    // is repeated while the tick is kept.
    dialog.hide();
    dialog.show();
    QVERIFY(encrypt->isChecked());
    QVERIFY(!ciphers->isVisible());
}

void AddTest::settingsGoBackAsLoadedAndChanged() {
    TAdd dialog;
    const TAddSettings loaded{.RecurseFolders = true,
                              .IncludeStartingDirectory = false,
                              .StoreEmptyFolders = true,
                              .EncryptFiles = false,
                              .PathStorage = TPathStorage::psRelative,
                              .CompressionLevel = TCompressionLevel::clSuperFast,
                              .AddToCurrentFolder = true,
                              .FilterOnAdd = true};
    // The second argument switches three options off: encryption and compression level are
    // disabled, while the current folder box disappears. Their loaded values must still come back
    // unchanged, for example AddToCurrentFolder as true although its box is hidden.
    dialog.Options().Load(
        loaded, {.EncryptFiles = false, .CompressionLevel = false, .AddToCurrentFolder = false});
    dialog.show();
    QVERIFY(!Control<QCheckBox>(&dialog, "cbCryptFiles")->isEnabled());
    QVERIFY(!Control<QComboBox>(&dialog, "cbComprLevel")->isEnabled());
    QVERIFY(!Control<QCheckBox>(&dialog, "cbAddToCurrentFolder")->isVisible());
    QCOMPARE(Control<QComboBox>(&dialog, "cbPathStorage")->currentText(), QString("Relative"));
    QCOMPARE(Control<QComboBox>(&dialog, "cbComprLevel")->currentText(), QString("Super Fast"));

    // The only change made by hand: IncludeStartingDirectory goes from false to true, and every
    // other field must return as loaded.
    QTest::mouseClick(Control<QCheckBox>(&dialog, "cbIncludeCurrent"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(&dialog, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    TAddSettings expected = loaded;
    expected.IncludeStartingDirectory = true;
    const TAddSettings read = dialog.Options().Settings();
    // Compared field by field, so a failure points at the setting that was lost.
    QCOMPARE(read.RecurseFolders, expected.RecurseFolders);
    QCOMPARE(read.IncludeStartingDirectory, expected.IncludeStartingDirectory);
    QCOMPARE(read.StoreEmptyFolders, expected.StoreEmptyFolders);
    QCOMPARE(read.EncryptFiles, expected.EncryptFiles);
    QCOMPARE(read.PathStorage, expected.PathStorage);
    QCOMPARE(read.CompressionLevel, expected.CompressionLevel);
    QCOMPARE(read.AddToCurrentFolder, expected.AddToCurrentFolder);
    QCOMPARE(read.FilterOnAdd, expected.FilterOnAdd);
}

void AddTest::filterBoxIsNeverVisible() {
    TAdd dialog;
    // Loaded as true, since the setting being on must not bring the box into view either.
    dialog.Options().Load({.FilterOnAdd = true}, {});
    dialog.show();
    QVERIFY(!Control<QCheckBox>(&dialog, "cbFilterExtension")->isVisible());
}

void AddTest::languageSwitchRefillsTheListsWithoutSelection_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("pathStorage");
    QTest::addColumn<QStringList>("compression");
    QTest::newRow("German") << TLanguage::lgGerman << "Hinzufügen"
                            << QStringList{"Keine", "Vollständig", "Relativ"}
                            << QStringList{"Maximal (langsamste)", "Normal", "Schnell",
                                           "Sehr schnell", "Keine"};
    QTest::newRow("English") << TLanguage::lgEnglish << "Add"
                             << QStringList{"None", "Whole", "Relative"}
                             << QStringList{"Maximum (slowest)", "Normal", "Fast", "Super Fast",
                                            "None"};
}

void AddTest::languageSwitchRefillsTheListsWithoutSelection() {
    QFETCH(TLanguage, language);
    QFETCH(QString, title);
    QFETCH(QStringList, pathStorage);
    QFETCH(QStringList, compression);
    TAdd dialog;
    // Starts in Russian, which neither data row uses, so the later ApplyLanguage is a real change
    // in both. The dialog is created first because registration covers the dialogs that exist at
    // that moment.
    ShowInLanguage(TLanguage::lgRussian);
    const TAddSettings loaded{.PathStorage = TPathStorage::psWhole,
                              .CompressionLevel = TCompressionLevel::clFast};
    // Loaded after the first language is applied, because applying a language clears the
    // selections. Both lists therefore have an entry chosen before the switch.
    dialog.Options().Load(loaded, {});

    ApplyLanguage(language);

    const auto* paths = Control<QComboBox>(&dialog, "cbPathStorage");
    const auto* levels = Control<QComboBox>(&dialog, "cbComprLevel");
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(ItemTexts(paths), pathStorage);
    QCOMPARE(ItemTexts(levels), compression);
    QCOMPARE(paths->currentIndex(), -1);
    QCOMPARE(levels->currentIndex(), -1);
    // Nothing chosen means nothing changed.
    QCOMPARE(dialog.Options().Settings().PathStorage, loaded.PathStorage);
    QCOMPARE(dialog.Options().Settings().CompressionLevel, loaded.CompressionLevel);
}

void AddTest::choosingAFileWritesItsName() {
    const QTemporaryDir folder;
    MakeSourceFolder(folder);
    // Must come before the dialog, whose folder lists start in the current folder. Locals are
    // destroyed in reverse order, so the previous current folder is restored before the temporary
    // one is deleted.
    const TCurrentFolder start(folder.path());
    TAdd dialog;
    auto* tree = Control<QAbstractItemView>(&dialog, "DirectoryListBox1");
    auto* files = Control<QListView>(&dialog, "FileListBox1");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.Directory(), folder.path());

    // Two rows are expected, alpha.txt and beta.dat, as the file list leaves out the subfolder.
    const QModelIndex beta = WaitForRow(files, folder.filePath("beta.dat"), 2);
    QVERIFY(beta.isValid());
    ClickRow(files, beta);
    QCOMPARE(dialog.Name(), QString("beta.dat"));

    // The tree shows folders only, so sub is the single row under the temporary folder.
    const QModelIndex sub = WaitForRow(tree, folder.filePath("sub"), 1);
    QVERIFY(sub.isValid());
    ClickRow(tree, sub);
    QCOMPARE(dialog.Directory(), folder.filePath("sub"));
    QVERIFY(WaitForRow(files, folder.filePath("sub/gamma.txt"), 1).isValid());
    // Moving to another folder keeps the chosen name, even though sub holds no beta.dat.
    QCOMPARE(dialog.Name(), QString("beta.dat"));
    QVERIFY(dialog.isVisible());
}

void AddTest::doubleClickingAFileAccepts() {
    const QTemporaryDir folder;
    MakeSourceFolder(folder);
    const TCurrentFolder start(folder.path());
    TAdd dialog;
    auto* files = Control<QListView>(&dialog, "FileListBox1");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Connected before the double click so that it catches the signal. DoubleClickRow sends a
    // plain click first, and the count of 1 shows that the pair accepts the dialog just once.
    QSignalSpy accepted(&dialog, &QDialog::accepted);

    const QModelIndex alpha = WaitForRow(files, folder.filePath("alpha.txt"), 2);
    QVERIFY(alpha.isValid());
    DoubleClickRow(files, alpha);

    QCOMPARE(accepted.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Name(), QString("alpha.txt"));
    QCOMPARE(dialog.Directory(), folder.path());
}

void AddTest::driveSelectorMovesTheFolders() {
    TAdd dialog;
    auto* drives = Control<QComboBox>(&dialog, "DriveComboBox1");
    const auto* files = Control<QListView>(&dialog, "FileListBox1");
    const int home = drives->findData(QDir::homePath());
    const int root = drives->findData(QDir::rootPath());
    // The key presses below rely on the root entry following the home entry directly: Up from root
    // reaches home, and Down returns to root.
    QCOMPARE(root, home + 1);
    dialog.show();
    drives->setCurrentIndex(root);

    const auto* model = static_cast<const QFileSystemModel*>(files->model());
    for (const auto& [key, drive] :
         {std::pair{Qt::Key_Up, QDir::homePath()}, std::pair{Qt::Key_Down, QDir::rootPath()}}) {
        QTest::keyClick(drives, key);
        QCOMPARE(dialog.Directory(), drive);
        // The file list must move along with the folder the dialog reports.
        QCOMPARE(model->filePath(files->rootIndex()), drive);
    }
}

void AddTest::nameKeepsItsTextBetweenShowings() {
    TAdd dialog;
    auto* name = Control<QLineEdit>(&dialog, "edName");
    dialog.show();
    QCOMPARE(dialog.Name(), QString("*.*"));
    // Typed keys are inserted into the existing text, so the initial *.* has to go first.
    name->clear();
    QTest::keyClicks(name, "*.log");
    // Closing by Cancel shows that the typed name is kept even when the dialog is rejected.
    QTest::mouseClick(Control<QPushButton>(&dialog, "BitBtn2"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    dialog.show();
    QCOMPARE(dialog.Name(), QString("*.log"));
}

// The dialog lives as long as the program: each showing lists the folders as they are then,
// and a current folder removed meanwhile gives way to its parent.
void AddTest::foldersMadeOrRemovedOutsideShowAtTheNextShowing() {
    const QTemporaryDir folder;
    MakeSourceFolder(folder);
    const TCurrentFolder start(folder.path());
    TAdd dialog;
    auto* tree = Control<QAbstractItemView>(&dialog, "DirectoryListBox1");
    dialog.show();
    QVERIFY(WaitForRow(tree, folder.filePath("sub"), 1).isValid());
    ClickRow(tree, WaitForRow(tree, folder.filePath("sub"), 1));
    QCOMPARE(dialog.Directory(), folder.filePath("sub"));
    dialog.hide();

    // Both changes happen while the dialog is hidden, and the folder removed is the one it
    // currently stands in.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("made")));
    QVERIFY(QDir(folder.filePath("sub")).removeRecursively());
    dialog.show();
    QCOMPARE(dialog.Directory(), folder.path());
    // Expecting exactly one row also proves that the removed sub is gone from the tree; with it
    // still listed there would be two.
    QVERIFY(WaitForRow(tree, folder.filePath("made"), 1).isValid());
}

// Supplies main with the application object that widgets need, then runs the private slots. The
// .moc include below is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(AddTest)
#include "AddTest.moc"

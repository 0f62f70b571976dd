#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The archive of every PDF file that went out with receipt numbers: a copy of each, read-only,
// under 保存PDF/YYYY-MM/ in the data folder. The program adds to it and never removes a file.
//
// The data folder's own 保存PDF is made when it is first needed. A folder chosen for the archive
// is never made by a run: it must be there and carry the mark it was given when it was chosen,
// or the run keeps nothing, so that no copy goes where the register does not look (a folder
// renamed away, the bare mount point of a disk that is not mounted).
class PdfArchive {
public:
    // The data folder's own archive, `folder` inside it.
    explicit PdfArchive(QString folder) : folder_(std::move(folder)) {}
    // A folder chosen for the archive and the mark it was given (empty when chosen before folders
    // were marked).
    static PdfArchive chosen(QString folder, QString mark);
    // The folder chosen for the data open now, or else 保存PDF in its data folder. A chosen folder
    // without a recorded mark is given one here, if it is there.
    static PdfArchive ofOpenData();
    static PdfArchive inDataFolder(); // 保存PDF in the data folder, whatever was chosen
    static QString folderName() { return QStringLiteral("保存PDF"); }
    static QString markName() { return QStringLiteral(".ledrium-archive"); }

    const QString& folder() const { return folder_; }

    // "" when files may be kept in folder() now; otherwise why not and where the archive should
    // be (in Japanese).
    QString unusable() const;
    // The mark of `folder`, made there when it has none (the text of an existing mark is kept).
    // Empty when it cannot be made; `error` then says why (in Japanese).
    static QString markFolder(const QString& folder, QString* error);

    // A copy of `path` kept: its SHA-256 (hexadecimal) and where it is, relative to folder().
    struct Kept {
        QString sha256;
        QString archived;
        QString error; // in Japanese, when nothing was kept
    };
    Kept keep(const QString& path) const;

    // How the kept files compare with what the register says of them.
    struct Recorded {
        QString archived;
        QString sha256;
    };
    struct Finding {
        enum class Kind { Changed, Missing, Renamed, Linked };
        Kind kind;
        QString archived;
        QString foundAs; // for a renamed file: where it is now
    };
    struct Check {
        qint64 intact = 0;
        QList<Finding> findings; // in the order of `recorded`
        // Files kept that the register names for no receipt (the copies of receipts voided
        // after they were kept among them), relative to folder(), sorted.
        QStringList unrecorded;
    };
    // A file is renamed when it is missing under its name but a file of its content is kept
    // under another name the register does not know. A kept name that is a link, or lies in a
    // folder that leads out of the archive, is Linked: no link is followed out of it.
    Check check(const QList<Recorded>& recorded) const;

    // Copies every kept file the register names (`recorded`) into `target`, under the same
    // relative names, so that the register finds them there; a file already there with the same
    // content is left as it is. Refused, with nothing copied, when any of them is not here. All or
    // nothing: on failure the files copied so far are removed again. Nothing is removed here.
    // Empty when done, else why not (in Japanese); `copied` gets the number of files copied.
    QString copyInto(const QString& target, const QList<Recorded>& recorded, qint64* copied = nullptr) const;

    static QString sha256Of(const QString& path); // empty when unreadable

private:
    QString folder_;
    bool chosen_ = false;
    QString mark_;
};

// Writes the icons of the resource file given on the command line, decoded, as a C++ source:
// the program takes its icons from there at start-up without a PNG decoder. Each image is kept
// in the format Qt's PNG reader gives it; the same picture under two names is written once.

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QResource>
#include <QTextStream>
#include <algorithm>
#include <iostream>
#include <map>
#include <vector>

namespace {

struct Entry {
    QString path;
    QImage image;
    int array = 0;
};

void WriteArray(QTextStream& out, int index, const QImage& image) {
    out << "alignas(4) constexpr unsigned char kPixels" << index << "[] = {";
    const auto* bytes = image.constBits();
    for (qsizetype i = 0; i < image.sizeInBytes(); ++i) {
        out << (i % 24 == 0 ? "\n    " : " ") << bytes[i] << ",";
    }
    out << "\n};\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: q415v_make_icon_pixels RESOURCES.rcc OUTPUT.cpp\n";
        return 2;
    }
    if (!QResource::registerResource(QString::fromLocal8Bit(argv[1]))) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<Entry> entries;
    std::map<QByteArray, int> arrays;
    QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QImageReader reader(path, "png");
        const QImage image = reader.read();
        if (image.isNull() || image.depth() != 32) {
            std::cerr << "not a 32-bit image: " << path.toStdString() << "\n";
            return 1;
        }
        const QByteArray key =
            QByteArray::number(image.width()) + 'x' + QByteArray::number(image.format()) + ':' +
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        const auto [found, added] = arrays.emplace(key, static_cast<int>(arrays.size()));
        entries.push_back({path, image, found->second});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.path.toUtf8() < b.path.toUtf8(); });
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by q415v_make_icon_pixels from icons.qrc: do not edit.\n"
        << "#include \"resources/icon_pixels.h\"\n\nnamespace q415v {\nnamespace {\n\n";
    std::vector<bool> written(arrays.size(), false);
    for (const Entry& entry : entries) {
        if (!written[entry.array]) {
            WriteArray(out, entry.array, entry.image);
            written[entry.array] = true;
        }
    }
    out << "\nconstexpr IconPixels kIcons[] = {\n";
    for (const Entry& entry : entries) {
        out << "    {\"" << entry.path << "\", " << entry.image.width() << ", "
            << entry.image.height() << ", " << entry.image.format() << ", kPixels" << entry.array
            << "},\n";
    }
    out << "};\n\n} // namespace\n\nstd::span<const IconPixels> IconPixelTable() {\n"
        << "    return kIcons;\n}\n\n} // namespace q415v\n";
    return out.status() == QTextStream::Ok ? 0 : 1;
}

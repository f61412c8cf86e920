#pragma once

#include "platform/Exceptions.h"

// Failures of the archive component; the message is a text of its message set.
class EArchiver : public Exception {
public:
    using Exception::Exception;
};
class EArchiverUncompress : public EArchiver {
public:
    using EArchiver::EArchiver;
};
class EArchiverBadCRC : public EArchiver {
public:
    using EArchiver::EArchiver;
};
class EArchiverBadKey : public EArchiver {
public:
    using EArchiver::EArchiver;
};
// The key was tried and found wrong as often as it may be: the operation ends,
// rather than failing on every encrypted entry.
class EArchiverWrongKey : public EArchiverBadKey {
public:
    using EArchiverBadKey::EArchiverBadKey;
};
class EArchiverCompress : public EArchiver {
public:
    using EArchiver::EArchiver;
};
// The archive refuses the change as a whole: it is read-only, or segmented
// where the change would rewrite it.
class EArchiverRefused : public EArchiver {
public:
    using EArchiver::EArchiver;
};
// A size or offset that format 1 cannot hold, found as its record was about
// to be written: nothing of the record is written.
class EArchiverFormatLimit : public EArchiver {
public:
    using EArchiver::EArchiver;
};
// A new key given without a prompt (a key file, an event) is shorter or longer
// than the archive's cipher takes: nobody can be asked again.
class EArchiverKeyLength : public EArchiver {
public:
    using EArchiver::EArchiver;
};
// A file, folder or link could not be made on disk (the system's reason follows).
class EArchiverCannotCreate : public EArchiver {
public:
    using EArchiver::EArchiver;
};
// The archive's key derivation costs more than this program takes without
// asking, and nobody allowed it: like a wrong key, it ends the operation.
class EArchiverKdfCost : public EArchiverWrongKey {
public:
    using EArchiverWrongKey::EArchiverWrongKey;
};

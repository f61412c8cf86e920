// The stub's version information. "SFXCodeSize" is filled in after linking
// with the stub's own size; "TagInfoSize" is the size of its settings record.
extern "C" {
__attribute__((used)) const char velmora_version_record[] =
    "VELMORA-VERSION-INFO\0"
    "CompanyName=Velmora\0"
    "FileDescription=Velmora self-extracting archive\0"
    "FileVersion=" VELMORA_VERSION "\0"
    "InternalName=zyk-sfx\0"
    "LegalCopyright=Velmora File Encryption\0"
    "OriginalFileName=zyk-sfx\0"
    "ProductName=Velmora File Encryption\0"
    "ProductVersion=" VELMORA_VERSION "\0"
    "SFXCodeSize=0000000000\0"
    "TagInfoSize=315\0";
}

/*
 * Supplies the Portuguese wording for the archive-writing messages, keyed like the other four
 * languages. Texts are edited in kTable only: kIndex is derived from it by the compiler, and the
 * exported function shows callers that derived list, so an edit reaches them by rebuilding.
 * Duplicate keys are caught on the way, but a missing key or a hole that differs from the English
 * text is not, which makes a comparison with the English table worthwhile after a change.
 */
#include "engine/messages/MessageTable.h"

namespace {

// Portuguese "arquivo" can mean both a file and an archive, so texts such as CopyingArchive say
// "arquivo compactado" for the archive; in NotASegmentOfThis the longer form is what tells the
// existing file from the archive it does not belong to. Holes follow the English order:
// LinkToOtherNotStored takes the link's target and then what it is, so "x" with the ASocket text
// gives "link simbólico para "x", um socket: não armazenado (só os arquivos são)". Fragments such
// as ArchiveAsItWas start in lower case and have no final full stop, so that they can stand inside
// a longer message.
constexpr TMessageEntry kTable[] = {
    {"CouldNotCompressBlock", "Não foi possível compactar o bloco"},
    {"DeleteFileEventNeeded", "Você deve definir o evento OnDeleteFile para filtrar os arquivos "
                              "que devem ser excluídos."},
    {"CouldNotRenameArchive",
     "Não foi possível renomear o arquivo compactado de \"%s\" para \"%s\""},
    {"InsertNewDisk", "Insira um novo disco para o segmento nº %d na unidade %s"},
    {"SelectNewPlace",
     "Selecione um novo local para armazenar o segmento nº %d do arquivo compactado %s"},
    {"NotEnoughFreeSpaceOn", "Não há espaço livre suficiente na unidade %s"},
    {"UnableToDeleteFiles", "Não é possível excluir arquivos de um arquivo compactado segmentado"},
    {"ConfirmFileDeletion", "A unidade %s contém arquivos. Deseja excluí-los?"},
    {"MaxSegmentSizeTooSmall",
     "O tamanho máximo de um segmento é muito pequeno (propriedade MaxSegmentSize)"},
    {"CantPerformThisOp",
     "Não é possível executar esta operação em um arquivo compactado segmentado"},
    {"AddingFile", "Adicionando %s (%.0n)"},
    {"DeletingFiles", "Excluindo arquivos..."},
    {"DeleteFile", "Excluir o arquivo %s"},
    {"MakingSFXArchive", "Criando um arquivo compactado SFX..."},
    {"CompressingSolidArchive", "Compactando o arquivo sólido"},
    {"CopyingArchive", "Copiando o arquivo compactado..."},
    {"CouldNotCopyArchive", "Não foi possível copiar o arquivo compactado"},
    {"UpdatingFile", "Atualizando %s (%.0n)"},
    {"ReplacingFile", "Substituindo %s (%.0n)"},
    {"CantDeleteInExtStr", "Não é possível excluir arquivos em um fluxo externo"},
    {"FileTooLarge", "%s tem 2 GiB ou mais, mais do que um arquivo compactado no formato 1 "
                     "comporta; um arquivo compactado no formato 2 (--format 2) o comporta"},
    {"SegmentAtFormatLimit",
     "um arquivo no formato 1 comporta no máximo 2 GiB: o arquivo compactado continua neste novo "
     "segmento, e não é possível excluir entradas de um arquivo compactado segmentado; o formato 2 "
     "(--format 2) não tem esse limite"},
    {"ChangedWhileRead", "alterado enquanto era lido"},
    {"ShrankWhileRead", "alterado enquanto era lido: ficou mais curto, e o final que faltava foi "
                        "armazenado como zeros"},
    {"LinkChangedBeforeRead",
     "um link simbólico que mudou antes de poder ser lido; não armazenado"},
    {"NameTakenInRun",
     "não adicionado: outro arquivo desta operação já está armazenado como \"%s\""},
    {"ReplaceInSegments", "não adicionado: substituiria a sua entrada armazenada, e não se podem "
                          "remover entradas de um arquivo compactado dividido em segmentos"},
    {"RemovedBeforeRead", "%s; foi removido antes de poder ser lido"},
    {"NotAdded", "não adicionado: %s"},
    {"Stopped", "interrompido"},
    {"ArchiveAsBeforeReplacing", "%s; o arquivo compactado está como estava antes dos arquivos que "
                                 "substituiriam entradas armazenadas"},
    {"ReplaceNeedsCopy", "não adicionado: substituir a sua entrada armazenada exige uma nova cópia "
                         "do arquivo compactado em \"%s\", onde não é possível escrever: %s"},
    {"LinkLeadsNowhere", "o link simbólico para \"%s\" não leva a lugar nenhum (%s)"},
    {"LinkNotStored", "link simbólico para \"%s\": %s; não armazenado"},
    {"LinkToFolderNotFollowed",
     "link simbólico para \"%s\", uma pasta: não seguido, não armazenado"},
    {"LinkToOtherNotStored", "link simbólico para \"%s\", %s: não armazenado (só os arquivos são)"},
    {"SpecialNotStored", "%s: não armazenado (só os arquivos e as pastas são)"},
    {"NotARegularFile", "não é um arquivo comum, mas %s"},
    {"ANamedPipe", "um pipe nomeado"},
    {"ASocket", "um socket"},
    {"ACharacterDevice", "um dispositivo de caracteres"},
    {"ABlockDevice", "um dispositivo de blocos"},
    {"ASymbolicLink", "um link simbólico"},
    {"AFolder", "uma pasta"},
    {"ASpecialFile", "um arquivo especial"},
    {"RenamingFile", "renomeando \"%s\" para \"%s\""},
    {"CopyingFile", "copiando \"%s\" para \"%s\""},
    {"LockingFile", "bloqueando \"%s\""},
    {"NotASegmentOfThis",
     "existe um arquivo com esse nome, e ele não é um segmento deste arquivo compactado"},
    {"RemovingOldSegment", "ao remover o segmento antigo que estava lá"},
    {"NextWriterCompletes", "a próxima gravação do arquivo compactado o completa"},
    {"ArchiveAsItWas", "ele está como estava"},
    {"NewArchiveRemoved", "o novo arquivo compactado foi removido"},
    {"ArchiveClosed", "o arquivo compactado está fechado"},
    {"SegmentedKeyWeaker", "a chave deste arquivo segmentado é derivada como diz o seu cabeçalho, "
                           "com %.0n MiB e %d passagens, mais fraca do que a dos arquivos novos"},
    {"SegmentedKeyEmptySalt",
     "a chave deste arquivo segmentado é derivada como diz o seu cabeçalho, com %.0n MiB, %d "
     "passagens e um sal vazio, mais fraca do que a dos arquivos novos"},
    {"SegmentNotTagged", "pode não ter etiqueta e não foi possível dar-lhe uma (%s): sem a chave, "
                         "as entradas dos segmentos escritos antes da primeira entrada cifrada, a "
                         "partir deste, podem ser alteradas ou removidas"},
    {"SegmentOnOtherDisk", "está noutro disco"},
    {"SegmentNotFoundThere", "não foi encontrado aí"},
};

// Both this list and kTable are const with static storage, so building one from the other at
// compile time leaves no moment in which a caller could see a half-sorted list.
constexpr auto kIndex = SortedByKey(kTable);
// Keep this next to the sort: it guards the list that is handed out, and it covers entries added
// later without being edited. Keys are compared as spelled, so a misspelt key counts as a new one
// and passes.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Needs no earlier initialization, so it can be called at any point of the program, static
// constructors of other files included.
std::span<const TMessageEntry> PortugueseWritingTexts() {
    // The span carries its own length, so callers do not need to know how many entries this
    // language has or look for an end marker.
    return kIndex;
}

/*
 * Supplies the Portuguese message texts, under the keys shared with the other four languages.
 * Editing happens in kTable, and the compiler derives the key-ordered kIndex from it and refuses a
 * table with a repeated key. PortugueseMessageTexts gives callers a read-only window onto kIndex.
 * Since the data is fixed before the program starts, the function can be called at any moment,
 * even while other static objects are still being initialised.
 */
#include "engine/messages/MessageTable.h"

namespace {

// "Arquivo" can mean both a file and an archive, so most texts say "arquivo compactado" for the
// archive. BadSignature shows why: it tells the reader that the "arquivo" named by %s is not a
// valid "arquivo compactado", which would be meaningless with one word for both. In DataPastEnd
// the first %.0n is how many bytes are left over and the second is where they start; both are
// numbers, so an exchange would go unnoticed and only the message would be wrong. The # or nº
// before %d in segment messages is ordinary text, not part of the placeholder.
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Assinatura inválida: o arquivo \"%s\" não é um arquivo compactado válido"},
    {"FileNameNeeded", "\"Archiver\" precisa da propriedade \"FileName\""},
    {"SystemMessage", "Mensagem do sistema"},
    {"AcceptArchiveFailed", "Este arquivo compactado não pode ser usado"},
    {"EnterCryptKey", "Digite a chave de criptografia:"},
    {"EnterDecryptKey", "Digite a chave de descriptografia:"},
    {"KeyTooShort", "A chave é muito curta. Ela deve conter pelo menos %d caracteres."},
    {"KeyTooLong", "A chave é muito longa. Ela deve conter no máximo %d caracteres."},
    {"ArchiveKeyNeeded",
     "O arquivo compactado está criptografado por inteiro: não pode ser aberto sem a sua chave"},
    {"BadCRC", "CRC inválido: os dados armazenados no arquivo compactado estão corrompidos"},
    {"BadKey", "Não foi possível descriptografar o arquivo. Você digitou uma chave incorreta"},
    {"ArchiveTooLarge", "O arquivo compactado passaria de 2 GiB, mais do que o formato 1 pode "
                        "endereçar; o formato 2 (--format 2) não tem esse limite"},
    {"SizeBeyondFormat1",
     "Um tamanho ou deslocamento é grande demais para o formato 1 (2 GiB); o formato 2 o comporta"},
    {"HeaderSealDamaged", "cabeçalho do arquivo compactado danificado no byte %.0n: seu selo não "
                          "abre (alterado, cortado ou não escrito com esta chave)"},
    {"DirectoryChanged", "as entradas do segmento %d de %s não são as que sua chave escreveu: uma "
                         "entrada foi adicionada, removida ou alterada sem ela"},
    {"KdfCost", "%.0n MiB e %d passagens"},
    {"KdfLimit", "%.0n MiB"},
    {"KdfOwnCost", "%.0n MiB, %d passagens"},
    {"KdfCostRefused", "a chave deste arquivo compactado é derivada com %s, mais do que o "
                       "permitido sem perguntar (%s)"},
    {"KdfCostQuestion",
     "A chave deste arquivo compactado é derivada com %s, mais do que os arquivos novos usam (%s): "
     "derivá-la pode demorar e usar muita memória. Derivá-la?"},
    {"RenamingCompleted", "\"%s\" renomeado para \"%s\": o arquivo compactado que uma execução "
                          "interrompida escreveu agora está completo"},
    {"CannotWriteFile", "Não é possível gravar \"%s\""},
    {"SizeAndDate", "%.0n bytes  %s"},
    {"ConfirmCryptKey", "Confirme a chave de criptografia:"},
    {"KeyNotConfirmed", "A chave não pôde ser confirmada. Digite-a novamente."},
    {"ArchiveIsReadOnly", "O arquivo compactado é somente leitura"},
    {"ArchiveInUse",
     "O arquivo compactado está em uso por outro programa; tente novamente quando ele terminar"},
    {"RemovedLeftover", "\"%s\", deixado por uma execução interrompida, foi removido"},
    {"NewKeyStarts", "%s: o arquivo não tem nenhuma entrada cifrada para verificar a chave; a "
                     "chave dada agora passa a ser a sua"},
    {"CanNotCreateArchive", "Este componente não pode criar um arquivo compactado"},
    {"CannotCreateDir", "Não é possível criar o diretório"},
    {"SelectADirectory", "Selecione um diretório:"},
    {"Ok", "OK"},
    {"Cancel", "Cancelar"},
    {"Information", "Informação"},
    {"Warning", "Aviso"},
    {"Confirmation", "Confirmação"},
    {"Error", "Erro"},
    {"CanNotBuildTempFileName", "Não é possível gerar um nome de arquivo temporário"},
    {"Yes", "&Sim"},
    {"YesToAll", "Sim para &todos"},
    {"No", "&Não"},
    {"AFile", "Arquivo"},
    {"CanContinue", "Deseja continuar?"},
    {"UnknownVersion", "Versão desconhecida"},
    {"UnknownCodec", "Método de compressão desconhecido: é necessária uma versão mais recente"},
    {"CannotCreateFile", "Não é possível criar %s"},
    {"CannotOpenFile", "Não é possível abrir %s"},
    {"ArchiverBusy", "O componente %s está ocupado. Interrompa a operação atual e tente novamente"},
    {"CantUseSolidArchiveWithExternalStream",
     "Não é possível usar um arquivo sólido com um fluxo externo"},
    {"CouldNotUncompressBlock", "Não foi possível descompactar o bloco"},
    {"NeedExtractPath", "É necessário um caminho para a extração (propriedade ExtractPath)"},
    {"InsertDisk", "Insira o disco do segmento nº %d na unidade %s"},
    {"LocateSegment", "Localize o segmento nº %d do arquivo compactado %s"},
    {"WrongSegment", "Este não era o segmento nº %d do arquivo compactado %s!"},
    {"InsertLastSegment", "Insira o disco que contém o último segmento na unidade %s"},
    {"LocateLastSegment", "Localize o último segmento do arquivo compactado %s"},
    {"WrongLastSegment", "Este não é o último segmento!"},
    {"WrongNextSegment", "Este segmento não é o próximo da sequência"},
    {"ReplaceFile", "Substituir o arquivo:"},
    {"WithFile", "Pelo arquivo:"},
    {"ConfirmFileOverwrite", "Confirmar substituição de arquivo"},
    {"ExtractingFile", "Extraindo %s (%d)"},
    {"LoadingArchiveContnent", "Carregando o conteúdo do arquivo compactado..."},
    {"UncompressingSolidArchive", "Descompactando o arquivo sólido..."},
    {"CheckingFile", "Verificando %s (%d)"},
    {"EntryRecordDamaged", "registro de entrada danificado no byte %.0n: o restante do arquivo "
                           "compactado não pode ser lido"},
    {"ArchiveEndsEarly",
     "o arquivo compactado termina antes do previsto, após %.0n dos seus %.0n bytes"},
    {"SocketNotExtracted", "não extraído: um socket é criado pelo programa que o escuta"},
    {"CharacterDeviceNotExtracted",
     "não extraído: uma entrada de dispositivo de caracteres não contém número de dispositivo"},
    {"BlockDeviceNotExtracted",
     "não extraído: uma entrada de dispositivo de blocos não contém número de dispositivo"},
    {"LinkReplacedByFile", "havia aqui um link simbólico; substituído pelo arquivo extraído"},
    {"LinkLeadsOutside",
     "link simbólico para \"%s\" não extraído: ele leva para fora da pasta de destino"},
    {"LinkRemovedLeadsOutside", "link simbólico para \"%s\" removido: com os outros links "
                                "extraídos, ele leva para fora da pasta de destino"},
    {"PermissionsNotSet", "não foi possível definir as suas permissões: %s"},
    {"FileInTheWayOfFolder", "não extraído: há um arquivo onde deve ficar a pasta %s"},
    {"LinkInTheWayOfFolder", "não extraído: há um link simbólico onde deve ficar a pasta %s"},
    {"LinkReplacedByFolder",
     "havia um link simbólico onde deve ficar uma pasta; substituído pela pasta"},
    {"EntryNotEncrypted", "não cifrada no arquivo, cujas outras entradas o são"},
    {"DataPastEnd", "%.0n bytes após o fim das entradas (byte %.0n) não são lidos: deixados por "
                    "uma adição interrompida, ou o cabeçalho foi revertido"},
    {"OutputCannotGoBack", "A saída não pode voltar atrás"},
    {"UnpackingInto", "ao descompactá-lo em \"%s\""},
};

// The type is left to auto because it depends on the number of entries, which changes with each
// message added. Sorting happens once per build and not once per call. To add a message, put a row
// anywhere in kTable and do the same in the other four languages; with 3 as its argument, a row
// like LocateSegment then gives "Localize o segmento nº 3 ..." here and "Locate segment #3 ..." in
// English.
constexpr auto kIndex = SortedByKey(kTable);
// Keys are compared as written, so a differently spelled key counts as a new one and passes. That
// matters for near twins such as CannotCreateFile and CanNotCreateArchive, which differ in the
// capital N of "Not": a key copied with the wrong capital compiles, yet does not match the entry
// of that name in the other tables.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Returns the complete list and not a single text; finding a message by key and filling in its
// placeholders is left to the caller. The entries come in key order, so a search may halve the
// range at each step instead of reading from the start.
std::span<const TMessageEntry> PortugueseMessageTexts() {
    // The view is never empty, as kTable has entries, and its size follows kTable by itself. Its
    // length may be used to walk the list, but a position in it should not be stored as a message
    // number: a new key that sorts early, such as one beginning with A, moves the entries after it
    // by one. The key is the stable way to refer to a message.
    return kIndex;
}

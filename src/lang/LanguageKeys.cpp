/*
 * Holds the interface texts as a fixed table of key and built-in Chinese text, and maps between a
 * key, its table index and its text. The index is what the functions share: LanguageKeyIndex turns
 * a key into it, LanguageDefault gives the built-in text for it, and ReadLanguageTexts returns a
 * list whose entry i is the text for table entry i. A language file read through IniFile overrides
 * the text of a key it holds, and a key it lacks keeps the built-in text.
 */
#include "lang/LanguageKeys.h"

#include "lang/IniFile.h"

#include <cstring>

namespace {

// Position in this table is a text's index for every function here and for the list
// ReadLanguageTexts returns. A new text therefore goes after the existing ones, because inserting
// one in the middle moves the index of every later text. Keys are compared exactly and the first
// match wins, so each key should appear once. Equal texts under different keys, such as the two
// "开" entries, stay separate texts. Defaults are UTF-8 bytes, which LanguageDefault decodes.
const std::array<LanguageKey, kLanguageKeyCount> kKeys{{
    {"IDS_FILE", "文件 &F"},
    {"IDS_FILE_OPEN", "打开 &O"},
    {"IDS_FILE_SAVEZRB", "保存 &S"},
    {"IDS_FILE_SAVE_ASZRB", "另存为 &A"},
    {"IDS_APP_EXIT", "退出 &X"},
    {"IDS_EDIT_SET", "设置 &S"},
    {"IDS_EDIT_COMMPORT", "通信端口 &P"},
    {"IDS_APP_LANGUAGE", "切换至英文界面 &L"},
    {"IDS_FUNC", "功能 &T"},
    {"IDS_FUNC_READ", "读数据 &R"},
    {"IDS_FUNC_WRITE", "写数据 &W"},
    {"IDS_HELP", "帮助 &H"},
    {"IDS_APP_ABOUT", "关于"},
    {"IDS_TOOLBAR_FILE_OPEN", "打开数据文件"},
    {"IDS_TOOLBAR_FILE_SAVEZRB", "保存数据文件"},
    {"IDS_TOOLBAR_FUNC_READ", "读取数据"},
    {"IDS_TOOLBAR_FUNC_WRITE", "写入数据"},
    {"IDS_TOOLBAR_APP_LANGUAGE", "To English Interface"},
    {"IDS_TOOLBAR_APP_ABOUT", "关于"},
    {"IDS_TOOLBAR_APP_EXIT", "退出程序"},
    {"IDDGRID_0_1", "KT610  对讲机编程工具"},
    {"IDDGRID_0_2", "（请双击下列信道，编辑信道设置）"},
    {"IDS_BUTTON_CLEAR", "清除所有信道数据"},
    {"IDDGRID_1", "接收频率"},
    {"IDDGRID_3", "接收信令"},
    {"IDDGRID_2", "发射频率"},
    {"IDDGRID_4", "发射信令"},
    {"IDDGRID_9", "发射功率"},
    {"IDDGRID_8", "宽/窄带"},
    {"IDDGRID_7", "扫描"},
    {"IDDGRID_5", "繁忙锁定"},
    {"IDDGRID_6", "拍频"},
    {"IDD140_1046", "型号信息"},
    {"IDD140_1047", "键设定"},
    {"IDD140_1048", "监听键(Moni)"},
    {"IDD140_1049", "功能选项"},
    {"IDD140_1050", "超时定时器(秒)"},
    {"IDD140_1051", "静噪电平"},
    {"IDD140_1052", "宽/窄带设定"},
    {"IDD140_1009", "提示音"},
    {"IDD140_1010", "省电"},
    {"IDD140_1053", "扫描选项"},
    {"IDD140_1054", "扫描功能"},
    {"IDD140_1055", "优先信息"},
    {"IDD140_1056", "回复信道"},
    {"IDD140_1057", "回扫周期时间"},
    {"IDD140_1058", "扫描停留时间"},
    {"DTMF_1", "开"},
    {"DTMF_2", "代 码"},
    {"DTMF_3", "DTMF通讯"},
    {"DTMF_4", "DTMF暂停"},
    {"DTMF_5", "导入时间"},
    {"IDS_QOR01", "声控发射"},
    {"IDS_QOR02", "开"},
    {"IDS_QOR03", "增益"},
    {"IDS_QOR04", "延时"},
    {"IDD143_1039", "接收信令"},
    {"IDD143_1040", "发射信令"},
    {"IDD143_Title", "信道编辑"},
    {"IDD143_1034", "信道号"},
    {"IDD143_1035", "接收频率(MHz)"},
    {"IDD143_1036", "发射频率(MHz)"},
    {"IDD143_SENDSTEP", "发射功率"},
    {"IDD143_1009", "清除信道"},
    {"IDD143_1010", "发射禁止"},
    {"IDD143_1014", "窄带工作"},
    {"IDD143_1015", "添加扫描"},
    {"IDD143_1017", "拍频偏移"},
    {"IDD143_1016", "繁忙锁定"},
    {"IDD143_1020", "确 定"},
    {"IDD143_1022", "取 消"},
    {"IDD143_1025", "无信令"},
    {"IDDDATAEDIT_H", "高"},
    {"IDDDATAEDIT_L", "低"},
    {"IDS_DETAIL_FORMAT_ERROR_1", "输入数据格式不对，请输入60.7到254.1之间的任意数，格式为***.*，即小数点后保留一位"},
    {"IDS_DETAIL_FORMAT_ERROR_2", "输入数据格式不对，请输入000到777之间的任意数，格式为***，不足3个数字的补零"},
    {"IDS_DETAIL_FORMAT_ERROR_3", "输入数据格式不对，请输入000到777之间的任意数，格式为***，不足3个数字的补零"},
    {"IDS_DETAIL_FORMAT_ERROR_4", "输入数据格式不对，请输入60.7到254.1之间的任意数，格式为***.*，即小数点后保留一位"},
    {"IDS_DETAIL_FORMAT_ERROR_5", "输入数据格式不对，请输入000到777之间的任意数，格式为***，不足3个数字的补零"},
    {"IDS_DETAIL_FORMAT_ERROR_6", "输入数据格式不对，请输入000到777之间的任意数，格式为***，不足3个数字的补零"},
    {"IDS_DETAIL_OUT_RANG", "输入的接收或发射频率数据超出频段范围限制，输入数据将不被接受!"},
    {"IDS_DETAIL_CLEAR_ALL_DATA", "是否清除所有数据?"},
    {"IDS_FRAME_SAVE_CURR_FILE", "你确认要将当前数据保存到文件吗?"},
    {"IDDSTATE_3", "文件名："},
    {"IDD149_Title", "通信端口"},
    {"IDS_DETAIL_FORMAT_ERROR_7", "数据读写超时，程序将退出读写状态，请检查连接状态"},
    {"IDS_SET_TYPEINFO_ERROR_EXIT", "型号信息不正确，退出操作!"},
    {"IDS_MENUITEM32786", "查看数据 &1"},
    {"IDS_SEEDATA", "查看数据"},
    {"IDS_COMMOPEN", "数据读写超时，当前串口号已经被占用或其他错误，请检查后重试."},
    {"IDS_FILE_IMPORT_CSV", "导入 CSV… &I"},
    {"IDS_FILE_EXPORT_CSV", "导出 CSV… &E"},
    {"IDS_CSV_IMPORT_REFUSED", "文件未导入，以下行有错误："},
    {"IDS_CSV_IMPORT_CONFIRM", "用文件中的 %1 个信道替换表中相同编号的信道吗?"},
    {"IDS_CSV_PASTE_REFUSED", "未粘贴，以下行有错误："},
    {"IDS_CSV_DELETE_CONFIRM", "是否清除选中的 %1 个信道?"},
    {"IDS_CSV_TOO_LARGE", "文件 %1 超过 1 MB，未导入。"},
    {"IDS_CSV_READ_ERROR", "无法读取文件 %1：%2"},
    {"IDS_CSV_WRITE_ERROR", "无法写入文件 %1：%2"},
    // Pasting rows into the table.
    {"IDS_PASTE_CONFIRM", "粘贴将替换 %1 个已使用的信道，是否继续?"},
    {"IDS_PASTE_NO_ROOM", "未粘贴：剪贴板中有 %1 个信道，从信道 %2 起只能放下 %3 个。"},
    // Undo and redo, unsaved work.
    {"IDS_EDIT", "编辑 &E"},
    {"IDS_EDIT_UNDO", "撤销 &U"},
    {"IDS_EDIT_REDO", "重做 &R"},
    {"IDS_EDIT_UNDO_NAMED", "撤销 %1"},
    {"IDS_EDIT_REDO_NAMED", "重做 %1"},
    {"IDS_FILE_RECOVER", "恢复未保存的工作 &U"},
    {"IDS_CHANGE_EDIT", "更改"},
    {"IDS_CHANGE_STORE", "编辑信道 %1"},
    {"IDS_CHANGE_CLEAR", "清除信道 %1"},
    {"IDS_CHANGE_PASTE", "粘贴 %1 个信道"},
    {"IDS_CHANGE_PASTE_1", "粘贴 1 个信道"},
    {"IDS_CHANGE_DELETE", "删除 %1 个信道"},
    {"IDS_CHANGE_DELETE_1", "删除 1 个信道"},
    {"IDS_CHANGE_IMPORT", "导入 %1 个信道"},
    {"IDS_CHANGE_IMPORT_1", "导入 1 个信道"},
    {"IDS_CHANGE_CLEAR_ALL", "清除所有信道"},
    {"IDS_CHANGE_MODEL", "型号更改"},
    {"IDS_CHANGE_SETTINGS", "设置更改"},
    {"IDS_CHANGE_READ", "读数据"},
    {"IDS_CHANGE_READ_FAILED", "未完成的读数据"},
    {"IDS_CHANGE_OPEN", "打开文件"},
    {"IDS_CHANGE_RECOVER", "恢复未保存的工作"},
    {"IDS_CHANGE_HISTORY", "打开电台历史副本"},
    {"IDS_UNSAVED_FOUND", "有 %1 时未保存的工作，可用“文件 > 恢复未保存的工作”找回。"},
    {"IDS_UNSAVED_KEEP_ERROR", "未保存的工作无法保留：%1"},
    {"IDS_UNSAVED_RECOVER_ERROR", "无法恢复未保存的工作 %1：%2"},
    {"IDS_READ_UNDO_HINT", "撤销（Ctrl+Z）可恢复读数据前窗口中的内容。"},
    {"IDS_WRITE_INCOMPLETE", "窗口中是一次未完成的读数据：只有出错前读到的信道，其后是空信道和默认设置。写入会清除电台中其余的数据。撤销（Ctrl+Z）可恢复读数据前的内容。"},
}};

}  // namespace

// Hands out a reference to the one table rather than a copy.
const std::array<LanguageKey, kLanguageKeyCount> &LanguageKeys() { return kKeys; }

// A linear scan with strcmp, so case and spelling must match exactly: "IDS_FILE" gives 0 and
// "ids_file" gives -1.
int LanguageKeyIndex(const char *key) {
    for (int i = 0; i < kLanguageKeyCount; ++i)
        if (std::strcmp(kKeys[i].key, key) == 0) return i;
    return -1;
}

// at() throws std::out_of_range for an index outside the table, and that includes the -1
// LanguageKeyIndex returns for an unknown key, so check the index first.
QString LanguageDefault(int index) { return QString::fromUtf8(kKeys.at(index).defaultText); }

QStringList ReadLanguageTexts(const IniFile &file) {
    QStringList texts;
    texts.reserve(kLanguageKeyCount);
    // The section name is plain ASCII, so the Latin-1 conversion keeps it exactly as written.
    const QString section = QString::fromLatin1(kLanguageSection);
    // There is one ReadString per key, with the built-in text as the fallback. Entry i of the
    // result therefore belongs to table entry i whether or not the file holds that key.
    for (int i = 0; i < kLanguageKeyCount; ++i)
        texts << file.ReadString(section, QString::fromLatin1(kKeys[i].key), LanguageDefault(i));
    return texts;
}

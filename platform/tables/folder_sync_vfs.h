#pragma once
// The file layer under every table connection: the library's own one, except for when the folder
// of a new journal is synced, and that it tells which file's lock another connection refused.
//
// The library syncs the folder at the first sync of every journal and super-journal it creates,
// so that the new file is still found after a power loss. A commit across ten tables creates ten
// journals and a super-journal in one folder and so synced the folder eleven times, although the
// first of those syncs already makes every entry created before it durable. Here the layer keeps,
// per folder, how many entries it created or removed and how many a folder sync has covered, and
// the first sync of a journal syncs the folder only while some entry is not yet covered. The
// order stays the library's: a journal's entry is durable before its sync returns, so before any
// page of its database is overwritten. Removing a super-journal (the commit point of a
// multi-table commit) still syncs the folder every time. Files the layer creates are made 0600.
namespace tables {

// The name to open table connections with; the layer is registered on the first call.
const char *FolderSyncVfsName();

// File controls of the layer, for a table's main file (sqlite3_file_control with a sqlite3_int64):
// the length the engine is told the file has while the file is shorter, so that a file cut short
// opens and its missing pages read as pages of zeros, which the engine finds damaged (the file
// itself is not changed); and the file's own length, whatever the engine is told.
inline constexpr int kFcntlWholeLength = 0x5354'0001;
inline constexpr int kFcntlOwnLength = 0x5354'0002;
// Whether the engine's last lock request on the file was refused because another connection holds
// the file (sqlite3_file_control with an int, 1 when refused): it tells which file of a connection's
// attached ones another program holds when a step fails as busy.
inline constexpr int kFcntlLockRefused = 0x5354'0003;

}  // namespace tables

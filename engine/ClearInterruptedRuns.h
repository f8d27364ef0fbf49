#pragma once
// What a runner of a data folder (the desktop program, dvnsvc) does at its start about the runs an
// earlier runner did not end (it was killed, or the machine went down), with the task list loaded
// and the folder's runner lock held, before any task starts:
//  - it removes the private folders those runs left in the folders of the tasks' files (the
//    partial files of a backup, the unpacked archives of a restore): those of this user that no
//    living run holds (platform::TemporaryFolder::RemoveAbandoned);
//  - it removes the files those runs were writing aside in the export folders of the tasks (an
//    export's partial file, as large as the run got): those of this user that no living run holds
//    (platform::RemoveAbandonedAsideFiles);
//  - for every task whose run mark (CRunMarker.h) is left, it logs that the run was interrupted,
//    in a task log file of its own, and removes the mark.

void ClearInterruptedRuns();

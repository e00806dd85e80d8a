// The course that %PATCHIN and %PREPATCH share: the checks, the forms, the archive load, the
// installation program and the record of what was installed. A Delivery says where the two differ.
//
// The course keeps its state in the entry's locals (RELDIR, DIR, RTNDIR, ...), since the installation
// program of the delivery sees them, and an operator may enter the course at any of its steps.
#pragma once

#include <string>

#include "mframe/frame.h"

namespace hostlayer::release::install {

// A release, numbered RELnnn and recorded in ^CUVAR("RELID"), or a pre-release between two releases,
// numbered PREnnn and recorded in ^CUVAR("PRELID").
struct Delivery {
  bool is_pre_release = false;
  std::string routine;   // "%PATCHIN": its labels are the course's steps and checks.
  std::string prefix;    // "REL": the id is this and three digits.
  std::string id_name;   // "RELID": the form's answer, the record's subscript and part of the file names.
  std::string noun;      // "Release", as a message begins.
  std::string logicals;  // "KAV_": how the logical names of the release directory and the client are written.
};

extern const Delivery release_delivery;
extern const Delivery pre_release_delivery;

// Runs the course from the step of that label ("INIT", "START", "TAPE", "LOAD1", ...) to its end.
void run_course(m::Frame& m, const Delivery& delivery, const std::string& step);

// The checks of the form's fields: each takes the answer in X and sets ER and RM.
void check_id(m::Frame& m, const Delivery& delivery);
void check_device(m::Frame& m, const Delivery& delivery);

}  // namespace hostlayer::release::install

# The robot's in-process replay of a script and the headless runner's run of it end in
# the same state: what the robot reports is what `wordsearch --headless` shows.
#   cmake -DEXPLORE=... -DGAME=... -DSCRIPT=... -DOUT=... -P same-run.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${EXPLORE} --replay ${SCRIPT} --seed 3 --variant plain --out ${OUT}/robot
                RESULT_VARIABLE robot)
execute_process(COMMAND ${GAME} --headless --seed 3 --script ${SCRIPT} --out ${OUT}/runner
                RESULT_VARIABLE runner OUTPUT_QUIET ERROR_QUIET)
if(NOT runner EQUAL 0)
  message(FATAL_ERROR "the headless runner failed (${runner})")
endif()
if(robot GREATER 1)
  message(FATAL_ERROR "the robot could not replay the script (${robot})")
endif()
foreach(f state.json board.json)
  file(READ ${OUT}/robot/shots/${f} a)
  file(READ ${OUT}/runner/${f} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${f} differs:\nrobot:  ${a}\nrunner: ${b}")
  endif()
endforeach()

# The layer plan: every folder of code in the source tree, bottom up, and
# what it may include. This is the one place the plan is declared.
#
# A room is a folder of the product's code. It names the rooms it uses: its
# files may include its own headers, those of the rooms it names and those of
# every room they may use in turn, and nothing else. A room names only rooms
# declared before it, so the plan has no cycle. Each room of code is one
# library, linking the libraries of the rooms it names
# (lanecutter_room_library).
#
# Above every room sit the folders of tests, benchmarks and fuzz targets. Each
# may include its own files, the test kit (tests/support/), and the rooms it
# names with all they may use; no room includes any of them.
#
# CMake writes the plan out for the include check as <build>/layer_plan.txt,
# one line per folder: the folder, then every folder it may include. The
# check (tools/include_check, the test "include_check" of every test run)
# reads every #include of the tree against it and names each file, line and
# edge the plan does not allow. How the plan is recorded and made into
# libraries: cmake/LayerPlan.cmake.

include(${CMAKE_CURRENT_LIST_DIR}/LayerPlan.cmake)

#               room             uses                                  what it holds
lanecutter_room(files)                                               # reading files from outside, bounded
lanecutter_room(engine           USES files)                         # the 2D engine; it knows no game
lanecutter_room(support          USES engine)                        # the support library (namespace Kivo)
lanecutter_room(backend          USES files)                         # accounts, sessions, events, boards, stores: no engine, no HTTP
lanecutter_room(replay_format    USES engine)                        # reading and writing replays
lanecutter_room(game             USES support)                       # the rules: flow, clock, hero, pieces, spawners, effects, pools
lanecutter_room(shop             USES game)                          # heroes and places for coins
lanecutter_room(services         USES support backend)               # social login, backend clients, leaderboard, links, service events
lanecutter_room(ads              USES game services)                 # the adverts and the house-advert network
lanecutter_room(screens          USES shop services)                 # home, HUD, pause, game over, shop and board panels, UI kit
lanecutter_room(content          USES ads screens)                   # the scene as an editor would have made it, and its tuning
lanecutter_room(run              USES content)                       # the run around the runtime: session, frame driver, taps, keys
lanecutter_room(replay           USES run replay_format)             # the replay player: recording, re-running, watching
lanecutter_room(app              USES replay)                        # lanecutter: command line, scripts, bot, report
lanecutter_room(server/http      USES backend)                       # the HTTP API
lanecutter_room(server/postgres  USES backend)                       # the PostgreSQL store
lanecutter_room(server/verify    USES backend replay)                # the replay verifier: plays replays with the game
lanecutter_room(server           USES server/http server/postgres server/verify)  # lanecutter-server's main.cpp
lanecutter_room(tools)                                               # build-time generators and the include check

#                folder            uses                              # why a test reaches past its room
lanecutter_above(tests/support     USES app server)                  # the test kit: runs the programs, plays whole games
lanecutter_above(tests/engine      USES engine run content)          # the window's frames are drawn with the game scene
lanecutter_above(tests/support_lib USES support)
lanecutter_above(tests/files       USES files)
lanecutter_above(tests/backend     USES backend server/postgres ads) # one store suite for both stores; the catalogue read back by the game's reader
lanecutter_above(tests/replay_format USES replay_format)
lanecutter_above(tests/game        USES game)
lanecutter_above(tests/shop        USES shop)
lanecutter_above(tests/services    USES services screens ads)        # panels in the screens' pop-up and note; the advert button beside the service buttons
lanecutter_above(tests/ads         USES ads)
lanecutter_above(tests/screens     USES screens)
lanecutter_above(tests/content     USES content)
lanecutter_above(tests/compile_checks USES game services) # names the events of both buses
lanecutter_above(tests/replay      USES replay app)                  # the bot plays the runs recorded
lanecutter_above(tests/app         USES app)
lanecutter_above(tests/server/http USES server/http ads replay_format) # the server's answers read by the game's readers
lanecutter_above(tests/server/verify USES server/verify)
lanecutter_above(tests/soak        USES app)
lanecutter_above(tests/install     USES app)
lanecutter_above(tests/tools       USES tools)
lanecutter_above(tests/web         USES engine)
lanecutter_above(bench             USES app server)
lanecutter_above(fuzz              USES app)
lanecutter_above(server/fuzz       USES backend replay_format server/http)

lanecutter_write_plan(${CMAKE_BINARY_DIR}/layer_plan.txt)

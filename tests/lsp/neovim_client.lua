-- Neovim as the language server's client, for the tests: opens the file
-- QUORVANE_FILE, starts `QUORVANE_BINARY --lsp` for it, waits for its
-- diagnostics and writes them to QUORVANE_OUT; then, as QUORVANE_STEP
-- says, applies the first code action and writes the first line and the
-- diagnostics left ("fix"),
-- or runs the action that adds the word to the project's words and waits
-- for the diagnostic to go ("add"), or writes the actions' titles
-- ("titles"). Written for Neovim 0.7 (Debian 12),
-- whose client is started with vim.lsp.start_client.
local lines = {}
local function say(text) table.insert(lines, text) end
local function finish()
  vim.fn.writefile(lines, os.getenv('QUORVANE_OUT'))
  vim.cmd('qall!')
end

local file = os.getenv('QUORVANE_FILE')
vim.cmd('edit ' .. vim.fn.fnameescape(file))
local buffer = vim.api.nvim_get_current_buf()
local id = vim.lsp.start_client({
  cmd = { os.getenv('QUORVANE_BINARY'), '--lsp' },
  root_dir = vim.fn.fnamemodify(file, ':h'),
  init_options = { quorvane = { lang = 'qv_TEST' } },
})
vim.lsp.buf_attach_client(buffer, id)
local client = vim.lsp.get_client_by_id(id)

local function sorted_diagnostics()
  local found = vim.diagnostic.get(buffer)
  table.sort(found, function(a, b) return a.lnum < b.lnum or (a.lnum == b.lnum and a.col < b.col) end)
  return found
end

-- Two diagnostics, their suggestions in their messages: the server
-- publishes a new word's first without them.
local function both_with_suggestions()
  local found = vim.diagnostic.get(buffer)
  return #found == 2 and found[1].message:find('%(') ~= nil and found[2].message:find('%(') ~= nil
end
if not vim.wait(20000, both_with_suggestions, 20) then
  say('no two diagnostics: ' .. #vim.diagnostic.get(buffer))
  finish()
end
local found = sorted_diagnostics()
for _, d in ipairs(found) do
  say(string.format('%d:%d-%d:%d %s %s', d.lnum, d.col, d.end_lnum, d.end_col, d.source, d.message))
end

local first = found[1]
local answer = client.request_sync('textDocument/codeAction', {
  textDocument = { uri = vim.uri_from_bufnr(buffer) },
  range = { start = { line = first.lnum, character = first.col },
            ['end'] = { line = first.end_lnum, character = first.end_col } },
  context = { diagnostics = {} },
}, 10000, buffer)
local actions = answer and answer.result or {}
say('actions: ' .. #actions)

local step = os.getenv('QUORVANE_STEP')
if step == 'fix' then
  vim.lsp.util.apply_workspace_edit(actions[1].edit, client.offset_encoding)
  say(vim.api.nvim_buf_get_lines(buffer, 0, 1, false)[1])
  -- The change reaches the server as Neovim sends it, a changed range.
  vim.wait(20000, function() return #vim.diagnostic.get(buffer) == 1 end, 20)
  for _, d in ipairs(sorted_diagnostics()) do say('left: ' .. d.message) end
elseif step == 'add' then
  local command = actions[#actions - 1].command
  client.request_sync('workspace/executeCommand',
                      { command = command.command, arguments = command.arguments }, 10000, buffer)
  vim.wait(20000, function() return #vim.diagnostic.get(buffer) == 1 end, 20)
  for _, d in ipairs(sorted_diagnostics()) do say('left: ' .. d.message) end
elseif step == 'titles' then
  for _, action in ipairs(actions) do say('title: ' .. action.title) end
end
client.stop()
vim.wait(5000, function() return client.is_stopped() end, 20)
finish()
